#include <shlwapi.h>

#include "crash_dump.h"

namespace {

bool IsFolder(const wchar_t* path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool CreateDumpFolder(const wchar_t* path) {
  if (!path || !path[0]) return false;
  const int length = lstrlenW(path);
  if (length >= MAX_PATH) return false;
  wchar_t folder[MAX_PATH];
  lstrcpynW(folder, path, MAX_PATH);
  PathRemoveBackslashW(folder);
  if (IsFolder(folder)) return true;

  wchar_t parent[MAX_PATH];
  lstrcpynW(parent, folder, MAX_PATH);
  // A root that does not exist, or a bare name, has no parent to create.
  if (!PathRemoveFileSpecW(parent) || !parent[0] || lstrcmpW(parent, folder) == 0) return false;
  if (!CreateDumpFolder(parent)) return false;
  return CreateDirectoryW(folder, nullptr) || (GetLastError() == ERROR_ALREADY_EXISTS && IsFolder(folder));
}

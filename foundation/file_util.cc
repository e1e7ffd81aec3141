#include "file_util.h"

#include <cwchar>
#include <string>

#include "account_access.h"
#include "held_folder.h"
#include "log.h"
#include "os_info.h"
#include "race_hook.h"

namespace {

bool IsFolder(const wchar_t* path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Grants "Users" on the folder just made at `path`, through a handle on it
// opened as itself and checked to lie in its parent: a link put in its place
// meanwhile gets nothing.
void GrantMadeFolder(const wchar_t* path) {
  AtRacePoint(RacePoint::kFolderMade, path);
  if (!IsVistaOrLater()) return;
  HeldFolder made;
  const NameCheck check = OpenFolderInParent(path, HeldFolder::kGrant, &made);
  if (check != NameCheck::kOk) {
    LogW(3, L"\"Users\" not granted on %s: %s", path, NameCheckText(check));
    return;
  }
  GrantAccountAccessThrough(made.handle(), kUsersAccount, kUsersAccessMask);
}

void CreateOneFolder(const wchar_t* path) {
  if (path[0] == L'\0' || IsFolder(path)) return;
  if (CreateDirectoryW(path, nullptr)) GrantMadeFolder(path);
}

}  // namespace

BOOL CreateDirWithAccess(const wchar_t* path, bool create_parents) {
  if (!path) return FALSE;
  if (!CreateDirectoryW(path, nullptr)) {
    if (!create_parents || GetLastError() != ERROR_PATH_NOT_FOUND) return FALSE;
    CreateDirTree(path);
    if (!IsFolder(path)) return FALSE;
  }
  GrantMadeFolder(path);
  return TRUE;
}

HANDLE CreateFileWithAccess(const wchar_t* path, DWORD access, DWORD share_mode,
                            SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                            HANDLE template_file, bool create_parents) {
  if (!path) return INVALID_HANDLE_VALUE;
  // The grant goes through the handle that was opened, never by name.
  DWORD grant_access = disposition != OPEN_EXISTING ? READ_CONTROL | WRITE_DAC : 0;
  const auto open = [&] {
    HANDLE file = CreateFileW(path, access | grant_access, share_mode, security, disposition,
                              flags, template_file);
    if (file == INVALID_HANDLE_VALUE && grant_access && GetLastError() == ERROR_ACCESS_DENIED) {
      // A volume or share that refuses WRITE_DAC: made as before, ungranted.
      file = CreateFileW(path, access, share_mode, security, disposition, flags, template_file);
      if (file != INVALID_HANDLE_VALUE) {
        LogGrantRefused(path);
        grant_access = 0;
      }
    }
    return file;
  };
  HANDLE file = open();
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PATH_NOT_FOUND && create_parents &&
      ((access & FILE_WRITE_DATA) || disposition != OPEN_EXISTING)) {
    CreateParentDir(path);
    file = open();
  }
  if (file != INVALID_HANDLE_VALUE && grant_access) GrantUsersAccessOnVistaThrough(file);
  return file;
}

void CreateDirTree(const wchar_t* path) {
  if (!path) return;
  const size_t length = wcsnlen(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  wchar_t buffer[MAX_PATH] = {};
  wmemcpy(buffer, path, length);
  wchar_t* cursor = wcschr(buffer, L'\\');
  if (!cursor) return;
  // Mostly only the last folder is missing: one call, not a look at every
  // folder from the drive on.
  if (CreateDirectoryW(buffer, nullptr)) {
    GrantMadeFolder(buffer);
    return;
  }
  if (IsFolder(buffer)) return;

  // The first component is the drive; every later backslash ends a folder.
  while ((cursor = wcschr(cursor + 1, L'\\')) != nullptr) {
    *cursor = L'\0';
    CreateOneFolder(buffer);
    *cursor = L'\\';
  }
  CreateOneFolder(buffer);
}

void CreateParentDir(const wchar_t* path) {
  if (!path) return;
  const size_t length = wcsnlen(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  wchar_t buffer[MAX_PATH] = {};
  wmemcpy(buffer, path, length);
  wchar_t* last = wcsrchr(buffer, L'\\');
  if (!last) return;
  *last = L'\0';
  if (!IsFolder(buffer)) CreateDirTree(buffer);
}

bool ForceDeleteFile(const wchar_t* path) {
  if (!path) return false;
  if (DeleteFileW(path)) return true;
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY);
  return DeleteFileW(path);
}

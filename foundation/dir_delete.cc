#include "dir_delete.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>
#include <vector>

#include "log.h"
#include "scoped_handle.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDotEntry(const wchar_t* name) {
  return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

void ClearReadOnly(const std::wstring& path, DWORD attributes) {
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
}

bool DeleteOneFile(const std::wstring& path, DWORD attributes) {
  ClearReadOnly(path, attributes);
  return DeleteFileW(path.c_str()) != FALSE;
}

// Removes a junction or symbolic link, never what it points to.
bool RemoveLink(const std::wstring& path, DWORD attributes) {
  ClearReadOnly(path, attributes);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    if (RemoveDirectoryW(path.c_str())) return true;
  }
  return DeleteFileW(path.c_str()) != FALSE;
}

bool DeleteTree(const std::wstring& folder, int mode);

// One listed entry of a folder being deleted; `handled` is false when the
// entry is left alone and does not count as a deletion.
bool DeleteEntry(const std::wstring& path, const WIN32_FIND_DATAW& entry, int mode, bool* handled) {
  const DWORD attributes = entry.dwFileAttributes;
  const bool is_folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  *handled = true;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && is_folder) {
    if (mode == kDeleteAll) return RemoveLink(path, attributes);
    *handled = false;
    return false;
  }
  if (is_folder) return DeleteTree(path, mode);
  if (mode == kDeleteEmptyFolders) {
    *handled = false;
    return false;
  }
  return DeleteOneFile(path, attributes);
}

// An exception (a path that cannot be allocated) gives false for this folder;
// the listing closes on the way out and what was deleted stays deleted.
bool DeleteTree(const std::wstring& folder, int mode) try {
  if (folder.size() < 2 || folder.size() > MAX_PATH) return false;

  WIN32_FIND_DATAW entry = {};
  lumora::ScopedFindHandle find(FindFirstFileW((folder + L"\\*.*").c_str(), &entry));
  if (!find) return false;
  bool result = true;
  do {
    if (IsDotEntry(entry.cFileName)) continue;
    bool handled = false;
    const bool deleted = DeleteEntry(folder + L'\\' + entry.cFileName, entry, mode, &handled);
    if (handled) result = deleted;
  } while (FindNextFileW(find.get(), &entry));
  find.reset();

  if (mode == kDeleteFilesOnly) return result;
  ClearReadOnly(folder, GetFileAttributesW(folder.c_str()));
  return RemoveDirectoryW(folder.c_str()) != FALSE;
} catch (...) {
  return false;
}

// --- Guard ---------------------------------------------------------------

// Absolute, long-name form without a trailing backslash; empty when the path
// is not drive-absolute or UNC.
std::wstring NormalizedAbsolute(const wchar_t* path) {
  if (!path || !path[0] || !path[1]) return std::wstring();
  const bool drive_absolute = iswalpha(path[0]) && path[1] == L':' && IsSeparator(path[2]);
  const bool unc = IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] != L'?' && path[2] != L'.';
  if (!drive_absolute && !unc) return std::wstring();

  wchar_t full[MAX_PATH] = {};
  DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  wchar_t long_form[MAX_PATH] = {};
  length = GetLongPathNameW(full, long_form, MAX_PATH);
  std::wstring result = (length > 0 && length < MAX_PATH) ? long_form : full;
  while (!result.empty() && IsSeparator(result.back())) result.pop_back();
  return result;
}

bool EqualNoCase(const wchar_t* a, size_t a_length, const wchar_t* b, size_t b_length) {
  return CompareStringOrdinal(a, static_cast<int>(a_length), b, static_cast<int>(b_length), TRUE) == CSTR_EQUAL;
}

// `folder` is `protected_folder` or one of the folders above it.
bool Holds(const std::wstring& folder, const std::wstring& protected_folder) {
  if (protected_folder.size() < folder.size()) return false;
  if (!EqualNoCase(folder.c_str(), folder.size(), protected_folder.c_str(), folder.size())) return false;
  return protected_folder.size() == folder.size() || protected_folder[folder.size()] == L'\\';
}

std::vector<std::wstring> ProtectedFolders() {
  static const int kCsidls[] = {
      CSIDL_WINDOWS,           CSIDL_SYSTEM,           CSIDL_SYSTEMX86,
      CSIDL_PROGRAM_FILES,     CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON,
      CSIDL_PROGRAM_FILES_COMMONX86, CSIDL_PROFILE,    CSIDL_APPDATA,
      CSIDL_LOCAL_APPDATA,     CSIDL_COMMON_APPDATA,   CSIDL_DESKTOPDIRECTORY,
      CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_PERSONAL,   CSIDL_COMMON_DOCUMENTS,
      CSIDL_STARTMENU,         CSIDL_COMMON_STARTMENU, CSIDL_PROGRAMS,
      CSIDL_COMMON_PROGRAMS,
  };
  static const KNOWNFOLDERID* const kKnownFolders[] = {
      &FOLDERID_Downloads, &FOLDERID_PublicDownloads, &FOLDERID_UserProfiles, &FOLDERID_Public,
  };
  static const wchar_t* const kVariables[] = {L"ProgramW6432", L"CommonProgramW6432", L"SystemRoot"};

  std::vector<std::wstring> folders;
  auto add = [&folders](const wchar_t* path) {
    std::wstring normalized = NormalizedAbsolute(path);
    if (!normalized.empty()) folders.push_back(normalized);
  };
  for (int csidl : kCsidls) {
    wchar_t path[MAX_PATH] = {};
    if (SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE)) add(path);
  }
  for (const KNOWNFOLDERID* id : kKnownFolders) {
    wchar_t* path = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(*id, 0, nullptr, &path))) add(path);
    CoTaskMemFree(path);
  }
  for (const wchar_t* name : kVariables) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) add(path);
  }
  return folders;
}

bool IsRoot(const std::wstring& normalized) {
  if (normalized.size() <= 2) return true;  // "C:"
  return PathIsRootW((normalized + L'\\').c_str()) || PathIsUNCServerShareW(normalized.c_str());
}

}  // namespace

bool DeleteDirectory(const wchar_t* path, int mode) try {
  if (!path) return false;
  std::wstring folder(path, wcsnlen(path, MAX_PATH + 1));
  if (folder.size() < 2 || folder.size() > MAX_PATH) return false;
  if (IsSeparator(folder.back())) folder.pop_back();

  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return mode == kDeleteAll && RemoveLink(folder, attributes);
  }
  return DeleteTree(folder, mode);
} catch (...) {
  return false;
}

std::wstring DeleteRefusalReason(const wchar_t* path) {
  const std::wstring folder = NormalizedAbsolute(path);
  if (folder.empty()) return L"not an absolute path";
  if (IsRoot(folder)) return L"a root folder";
  for (const std::wstring& shell_folder : ProtectedFolders()) {
    if (Holds(folder, shell_folder)) return L"holds the system folder " + shell_folder;
  }
  return std::wstring();
}

bool IsDeleteRefused(const wchar_t* path) {
  const wchar_t* shown = path ? path : L"(null)";
  try {
    const std::wstring reason = DeleteRefusalReason(path);
    if (reason.empty()) return false;
    LogW(3, L"DeleteDirectory refused \"%s\": %s", shown, reason.c_str());
  } catch (...) {
    LogW(3, L"DeleteDirectory refused \"%s\": the check failed", shown);
  }
  return true;
}

bool GuardedDeleteDirectory(const wchar_t* path, int mode) try {
  if (IsDeleteRefused(path)) return false;
  return DeleteDirectory(NormalizedAbsolute(path).c_str(), mode);
} catch (...) {
  return false;
}

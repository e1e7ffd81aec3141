#include "dir_delete.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>
#include <string_view>
#include <vector>

#include "held_folder.h"
#include "log.h"
#include "name_facts.h"
#include "path_util.h"
#include "race_hook.h"
#include "scoped_handle.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDotEntry(std::wstring_view name) { return name == L"." || name == L".."; }

// The names in the folder `folder` is open on, read through its handle: the
// listing is of that folder, whatever its path names meanwhile. False when it
// cannot be read to its end. (The id-and-both-names classes are the listing
// classes Windows has had since Vista.)
bool ListEntries(HANDLE folder, std::vector<std::wstring>* names) {
  std::vector<LONGLONG> buffer(8 * 1024);  // 64 KB, aligned for the entries
  const DWORD size = static_cast<DWORD>(buffer.size() * sizeof(buffer[0]));
  FILE_INFO_BY_HANDLE_CLASS info_class = FileIdBothDirectoryRestartInfo;
  for (;;) {
    if (!::GetFileInformationByHandleEx(folder, info_class, buffer.data(), size))
      return ::GetLastError() == ERROR_NO_MORE_FILES;
    info_class = FileIdBothDirectoryInfo;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    for (size_t offset = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + offset);
      const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (!IsDotEntry(name)) names->emplace_back(name);
      if (entry->NextEntryOffset == 0) break;
      offset += entry->NextEntryOffset;
    }
  }
}

// Why a folder could not be opened for its delete, for the log.
std::wstring RefusalText(DWORD error) {
  const std::wstring code = L"system error " + std::to_wstring(error);
  return error == ERROR_SHARING_VIOLATION ? L"another program has it open (" + code + L")" : code;
}

// The name at `path` opened as itself and held (read and write sharing, no
// delete sharing): it cannot be renamed or replaced until it is let go. With
// DELETE where that can be had; where it cannot (a folder that another
// program keeps open without delete sharing, such as its current folder), to
// be listed only, and `refusal` is the error the delete open met (0 when the
// handle has DELETE).
lumora::ScopedHandle OpenToDelete(const std::wstring& path, DWORD* refusal) {
  *refusal = 0;
  lumora::ScopedHandle name(OpenNameHeld(path.c_str(), HeldFolderAccess(HeldFolder::kDelete)));
  if (name) return name;
  const DWORD error = ::GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return name;
  name.reset(OpenNameHeld(path.c_str(), HeldFolderAccess(HeldFolder::kList)));
  *refusal = error;
  ::SetLastError(error);
  return name;
}

bool DeleteTree(HANDLE folder, const std::wstring& path, const std::wstring& where, int mode,
                DWORD refusal);

// One listed entry of the folder at `parent` (final path `parent_where`);
// `handled` is false when the entry is left alone and does not count as a
// deletion.
bool DeleteEntry(const std::wstring& parent, const std::wstring& parent_where,
                 const std::wstring& name, int mode, bool* handled) {
  *handled = true;
  const std::wstring path = parent + L'\\' + name;
  if (path.size() > MAX_PATH) return false;
  const std::wstring where = FinalPathBelow(parent_where, name);
  AtRacePoint(RacePoint::kDeleteListed, path);

  DWORD refusal = 0;
  lumora::ScopedHandle entry = OpenToDelete(path, &refusal);
  if (!entry) return false;
  NameFacts facts;
  if (!ReadNameFacts(entry.get(), &facts)) return false;
  const NameKind kind = KindOfName(facts, where);
  // Without DELETE, only a folder of its own is worth entering: to empty it.
  if (refusal != 0 && kind != NameKind::kOwnFolder) {
    ::SetLastError(refusal);
    return false;
  }
  switch (kind) {
    case NameKind::kOwnFolder:
      return DeleteTree(entry.get(), path, where, mode, refusal);
    case NameKind::kOwnFile:
      break;
    case NameKind::kLink:
      if (facts.folder || IsNameSurrogate(facts)) {
        // Never entered. Removed only as the link itself, where the handle
        // is open on it (Wine opens what a link points to).
        if (mode != kDeleteAll) {
          *handled = false;
          return false;
        }
        if (!IsNameSurrogate(facts) || !SameFinalPath(facts.final_path, where)) {
          LogW(3, L"DeleteDirectory left a link it cannot remove as itself: %s (%s)", path.c_str(),
               facts.final_path.c_str());
          return false;
        }
        return DeleteNameThroughHandle(entry.get(), facts);
      }
      if (!SameFinalPath(facts.final_path, where)) {
        LogW(3, L"DeleteDirectory left a name reached through a link: %s (%s)", path.c_str(),
             facts.final_path.c_str());
        return false;
      }
      break;  // one name of a hard-linked file: only this name goes
  }
  if (mode == kDeleteEmptyFolders) {
    *handled = false;
    return false;
  }
  return DeleteNameThroughHandle(entry.get(), facts);
}

// Empties the held folder `folder` (at `path`, final path `where`) by `mode`
// and, in modes 0 and 2, deletes it through its handle; a folder whose handle
// has no DELETE (`refusal` is the error its delete open met) is emptied and
// left, logged. An exception (a path that cannot be allocated) gives false
// for this folder; what was deleted stays deleted.
bool DeleteTree(HANDLE folder, const std::wstring& path, const std::wstring& where, int mode,
                DWORD refusal) try {
  if (path.size() < 2 || path.size() > MAX_PATH) return false;
  std::vector<std::wstring> names;
  if (!ListEntries(folder, &names)) return false;
  bool result = true;
  for (const std::wstring& name : names) {
    bool handled = false;
    const bool deleted = DeleteEntry(path, where, name, mode, &handled);
    if (handled) result = deleted;
  }
  if (mode == kDeleteFilesOnly) return result;
  if (refusal != 0) {
    LogW(3, L"DeleteDirectory left the folder %s: %s", path.c_str(), RefusalText(refusal).c_str());
    ::SetLastError(refusal);
    return false;
  }

  // Refused while anything is left inside.
  NameFacts facts;
  return ReadNameFacts(folder, &facts) && DeleteNameThroughHandle(folder, facts);
} catch (...) {
  return false;
}

// The folder `name` in the folder `parent`.
bool DeleteNamedTree(const HeldFolder& parent, std::wstring_view name, int mode) {
  const std::wstring path = parent.ChildPath(name);
  if (path.size() < 2 || path.size() > MAX_PATH) return false;
  const std::wstring where = parent.ChildFinalPath(name);
  DWORD refusal = 0;
  lumora::ScopedHandle folder = OpenToDelete(path, &refusal);
  if (!folder) return false;
  NameFacts facts;
  if (!ReadNameFacts(folder.get(), &facts)) return false;
  const NameKind kind = KindOfName(facts, where);
  if (kind == NameKind::kOwnFolder) return DeleteTree(folder.get(), path, where, mode, refusal);
  if (kind == NameKind::kOwnFile || !facts.folder) return false;
  // A link as the folder to delete: never entered; mode 0 removes the link
  // itself where the handle is open on it.
  if (mode != kDeleteAll || refusal != 0 || !IsNameSurrogate(facts) ||
      !SameFinalPath(facts.final_path, where)) {
    LogW(3, L"DeleteDirectory did not enter a link: %s (%s)", path.c_str(),
         facts.final_path.c_str());
    return false;
  }
  return DeleteNameThroughHandle(folder.get(), facts);
}

// --- Guard ---------------------------------------------------------------

// Absolute, long-name form without a trailing backslash; empty when the path
// is not drive-absolute or UNC.
std::wstring NormalizedAbsolute(const wchar_t* path) {
  if (!path || !path[0] || !path[1]) return std::wstring();
  const bool drive_absolute = iswalpha(path[0]) && path[1] == L':' && IsSeparator(path[2]);
  const bool unc = IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] != L'?' && path[2] != L'.';
  if (!drive_absolute && !unc) return std::wstring();
  std::wstring result = FullLongPath(path);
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
  HeldFolder parent;
  std::wstring name;
  if (OpenParentOf(folder, &parent, &name) != NameCheck::kOk) return false;
  return DeleteNamedTree(parent, name, mode);
} catch (...) {
  return false;
}

bool DeleteChildDirectory(const HeldFolder& parent, std::wstring_view name, int mode) try {
  if (!parent.valid() || !IsOneName(name)) return false;
  return DeleteNamedTree(parent, name, mode);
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

bool GuardedDeleteChildDirectory(const HeldFolder& parent, std::wstring_view name, int mode) try {
  if (IsDeleteRefused(parent.ChildPath(name).c_str())) return false;
  return DeleteChildDirectory(parent, name, mode);
} catch (...) {
  return false;
}

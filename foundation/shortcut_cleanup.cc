#include "shortcut_cleanup.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "dir_delete.h"
#include "held_folder.h"
#include "link_delete.h"
#include "log.h"
#include "path_util.h"
#include "special_folders.h"

namespace {

// Deletes the file `name` of the folder `folder_of` gives, through a handle
// opened as the name itself: a link planted there is never followed.
void DeleteFileIn(bool (*folder_of)(wchar_t*), const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  HeldFolder folder;
  if (!folder_of(path) || HeldFolder::OpenTrusted(path, &folder) != NameCheck::kOk) return;
  const std::wstring file = folder.ChildPath(name);
  if (file.size() >= MAX_PATH || DeleteFileNameItself(file, folder.ChildFinalPath(name))) return;
  const DWORD error = ::GetLastError();
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
    LogW(3, L"shortcut not deleted: %s (system error %lu)", file.c_str(), error);
}

}  // namespace

void DeleteDesktopShortcut(const wchar_t* name) {
  if (!name || !IsOneName(name)) return;
  DeleteFileIn(GetCommonDesktopDir, name);
  DeleteFileIn(GetDesktopDir, name);
}

void DeleteStartMenuFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (!GetCommonProgramsDir(folder) || !AppendPathComponent(folder, L"Lumora")) return;
  if (PathIsDirectoryW(folder)) GuardedDeleteDirectory(folder, kDeleteAll);
}

void DeleteShortcuts() {
  DeleteDesktopShortcut(L"Lumora.lnk");
  DeleteDesktopShortcut(L"LumoraClass.lnk");
  DeleteStartMenuFolder();
}

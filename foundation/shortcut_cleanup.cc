#include "shortcut_cleanup.h"

#include <windows.h>
#include <shlwapi.h>

#include "dir_delete.h"
#include "file_util.h"
#include "path_util.h"
#include "special_folders.h"

namespace {

void DeleteFileIn(bool (*folder_of)(wchar_t*), const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  if (!folder_of(path) || !AppendPathComponent(path, name)) return;
  if (PathFileExistsW(path)) ForceDeleteFile(path);
}

}  // namespace

void DeleteDesktopShortcut(const wchar_t* name) {
  if (!name || !*name) return;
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

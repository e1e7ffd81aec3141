// The install manager's removal of what a previous installation left:
// registry keys, shortcuts, the client's data folders and settings file.
#include "install_mgr.h"

#include <shlwapi.h>

#include "data_folder_open.h"
#include "data_paths.h"
#include "install_names.h"
#include "log.h"
#include "name_facts.h"
#include "scoped_handle.h"
#include "shortcut_cleanup.h"
#include "shell_util.h"
#include "sys_util.h"

namespace {

// The folder `path` ("...\LumoraData\Cache") in the held data folder, its
// tree deleted through handles.
void DeleteDataTree(const HeldFolder& data, const std::wstring& path) {
  if (!path.empty()) GuardedDeleteChildDirectory(data, ::PathFindFileNameW(path.c_str()), kDeleteAll);
}

// Deletes the file `name` of the held `folder` through a handle on it,
// opened as itself; a link there is left and logged.
void DeleteDataFile(const HeldFolder& folder, const wchar_t* name) {
  lumora::ScopedHandle file;
  const NameCheck check = folder.OpenChildFile(
      name, DELETE | FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      &file);
  if (check == NameCheck::kOk) {
    // Without a read-only attribute, as a forced delete.
    SetAttributesThroughHandle(file.get(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteThroughHandle(file.get())) return;
  }
  if (check != NameCheck::kMissing)
    LogW(3, L"data file not deleted, %s: %s (system error %lu)", NameCheckText(check),
         folder.ChildPath(name).c_str(), ::GetLastError());
}

}  // namespace

void DeleteHtmlDir() {
  HeldFolder common;
  if (OpenDataFolder(GetCommonAppDataDir(false), false, &common))
    GuardedDeleteChildDirectory(common, L"html", kDeleteAll);
}

void CKVInstallMgr::DeleteRegistry() {
  if (IsWow64System()) RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kWow64ProductKey);
  RegDeleteKeyTree(HKEY_CURRENT_USER, kUserProductKey);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kRunKey);
}

// The shortcut clean-up is shared with the uninstaller.
void CKVInstallMgr::DeleteDesktopShortcut(const wchar_t* name) { ::DeleteDesktopShortcut(name); }

void CKVInstallMgr::DeleteStartMenuFolder() { ::DeleteStartMenuFolder(); }

void CKVInstallMgr::DeleteShortcuts() { ::DeleteShortcuts(); }

void CKVInstallMgr::DeleteDataDirs() {
  HeldFolder data;
  if (!OpenDataFolder(GetAppDataDir(false), false, &data)) return;
  DeleteDataTree(data, GetCacheDir(false));
  DeleteDataTree(data, GetLogsDir(false));  // the open log file survives
  DeleteDataTree(data, GetUploadDir(false));
  DeleteDataTree(data, GetUpdateDir(false));
  const std::wstring ini = GetConfigIniPath();
  if (!ini.empty()) DeleteDataFile(data, ::PathFindFileNameW(ini.c_str()));
}

void CKVInstallMgr::CleanupPreviousInstall() {
  DeleteHtmlDir();
  DeleteDataDirs();
  DeleteShortcuts();
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kAppPathsKey);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kRunKey);
}

// The install manager's removal of what a previous installation left:
// registry keys, shortcuts, the client's data folders and settings file.
#include "install_mgr.h"

#include <shlwapi.h>

#include "data_paths.h"
#include "install_names.h"
#include "shortcut_cleanup.h"
#include "shell_util.h"
#include "sys_util.h"

namespace {

// Every tree delete goes through the guarded form.
void DeleteTree(const std::wstring& folder) {
  if (!folder.empty()) GuardedDeleteDirectory(folder.c_str(), kDeleteAll);
}

}  // namespace

void DeleteHtmlDir() {
  const std::wstring common = GetCommonAppDataDir(false);
  if (common.empty()) return;
  const std::wstring html = JoinPath(common, L"html");
  if (!html.empty() && ::PathIsDirectoryW(html.c_str())) DeleteTree(html);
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
  DeleteTree(GetCacheDir(false));
  DeleteTree(GetLogsDir(false));  // the open log file survives
  DeleteTree(GetUploadDir(false));
  DeleteTree(GetUpdateDir(false));
  const std::wstring ini = GetConfigIniPath();
  if (!ini.empty()) ForceDeleteFile(ini.c_str());
}

void CKVInstallMgr::CleanupPreviousInstall() {
  DeleteHtmlDir();
  DeleteDataDirs();
  DeleteShortcuts();
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kAppPathsKey);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kRunKey);
}

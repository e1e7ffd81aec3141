// The install manager's removal of what a previous installation left:
// registry keys, shortcuts, the client's data folders and settings file.
#include "install_mgr.h"

#include <shlwapi.h>

#include "data_paths.h"
#include "install_names.h"
#include "shell_util.h"
#include "sys_util.h"

namespace {

// Every tree delete goes through the guarded form.
void DeleteTree(const std::wstring& folder) {
  if (!folder.empty()) GuardedDeleteDirectory(folder.c_str(), kDeleteAll);
}

void DeleteLnkIn(bool (*get_folder)(wchar_t*), const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  if (!get_folder(path) || !AppendPathComponent(path, name)) return;
  if (::PathFileExistsW(path)) ForceDeleteFile(path);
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

void CKVInstallMgr::DeleteDesktopShortcut(const wchar_t* name) {
  DeleteLnkIn(GetCommonDesktopDir, name);
  DeleteLnkIn(GetDesktopDir, name);
}

void CKVInstallMgr::DeleteStartMenuFolder() {
  wchar_t programs[MAX_PATH] = {};
  if (GetCommonProgramsDir(programs)) DeleteTree(JoinPath(programs, kProductName));
}

void CKVInstallMgr::DeleteShortcuts() {
  DeleteDesktopShortcut(L"Lumora.lnk");
  DeleteDesktopShortcut(L"LumoraClass.lnk");
  DeleteStartMenuFolder();
}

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

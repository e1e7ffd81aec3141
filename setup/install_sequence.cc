// The interactive installation, run by the setup window's worker thread.
#include "install_mgr.h"

#include <shlwapi.h>

#include "firewall_install.h"
#include "install_folder_rules.h"
#include "install_names.h"
#include "install_progress.h"
#include "log.h"
#include "shell_util.h"
#include "sys_util.h"

void CKVInstallMgr::BeginStep(int percent, int step_id) {
  PostInstallProgress(percent);
  LogW(3, L"~~~InstallStep step id = %d", step_id);
}

void CKVInstallMgr::Install() {
  BeginStep(2, 0);
  ReportInstallEvent(0, true);
  if (notify_) notify_->OnInstallStart();

  BeginStep(5, 1);
  KillClientProcesses();

  BeginStep(8, 2);
  RemovePreviousInstall();

  BeginStep(10, 3);
  const bool success = ExtractPayload();
  if (success) {
    BeginStep(92, 4);
    {
      CFirewallInstall firewall;
      firewall.AddRules(GetInstallPath());
    }
    BeginStep(95, 5);
    WriteUninstallInfo();
    BeginStep(96, 6);
    WriteUpdateIni();
    BeginStep(98, 7);
    CreateShortcuts();
    RegisterUrlProtocol();
    BeginStep(100, 8);
  }
  if (notify_) notify_->OnInstallFinished(success);
  ReportInstallEvent(8, success);
}

void CKVInstallMgr::DeletePreviousInstallFolder() {
  const std::wstring& folder = GetInstallPath();
  if (!::PathIsDirectoryW(folder.c_str())) return;
  wchar_t registered[MAX_PATH] = {};
  RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, registered,
                sizeof(registered));
  if (!IsProductOwnFolder(folder, registered)) {
    LogW(3, L"install folder kept: %s", folder.c_str());
    return;
  }
  GuardedDeleteDirectory(folder.c_str(), kDeleteAll);
}

void CKVInstallMgr::RemovePreviousInstall() {
  DeletePreviousInstallFolder();
  DeleteRegistry();
  DeleteDesktopShortcut(L"Lumora.lnk");
  DeleteDesktopShortcut(L"LumoraClass.lnk");
  DeleteStartMenuFolder();
  DeleteDataDirs();
  DeleteHtmlDir();
}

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

namespace {

// The progress each step of the interactive sequence starts at, by step.
constexpr int kStepPercent[] = {2, 5, 8, 10, 92, 95, 96, 98, 100};

}  // namespace

void CKVInstallMgr::BeginStep(InstallStep step) {
  const int id = static_cast<int>(step);
  PostInstallProgress(kStepPercent[id]);
  LogW(3, L"~~~InstallStep step id = %d", id);
}

void CKVInstallMgr::Install() {
  BeginStep(InstallStep::kStart);
  ReportInstallEvent(static_cast<int>(InstallStep::kStart), true);
  if (notify_) notify_->OnInstallStart();

  BeginStep(InstallStep::kStopClient);
  KillClientProcesses();

  BeginStep(InstallStep::kCleanup);
  RemovePreviousInstall();

  BeginStep(InstallStep::kExtract);
  const bool success = ExtractPayload();
  if (success) {
    BeginStep(InstallStep::kFirewall);
    {
      CFirewallInstall firewall;
      firewall.AddRules(GetInstallPath());
    }
    BeginStep(InstallStep::kUninstallEntry);
    WriteUninstallInfo();
    BeginStep(InstallStep::kVersionRecord);
    WriteUpdateIni();
    BeginStep(InstallStep::kShortcuts);
    CreateShortcuts();
    RegisterUrlProtocol();
    BeginStep(InstallStep::kDone);
  }
  // Let go before the window hears of the end: a retry is a new attempt,
  // which empties and holds the folder it is given.
  install_folder_.Release();
  if (notify_) notify_->OnInstallFinished(success);
  ReportInstallEvent(static_cast<int>(InstallStep::kDone), success);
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

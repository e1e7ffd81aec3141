#include "install_mgr.h"

#include <shlobj.h>
#include <shlwapi.h>

#include "install_names.h"
#include "path_util.h"
#include "shell_util.h"
#include "sys_util.h"

bool GetFreeDiskMB(const std::wstring& path, uint64_t* megabytes) {
  if (path.empty() || path.size() >= MAX_PATH) return false;
  wchar_t root[MAX_PATH] = {};
  path.copy(root, path.size());
  ::PathStripToRootW(root);

  const UINT previous_mode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
  ULARGE_INTEGER available = {}, total = {}, free_bytes = {};
  const BOOL ok = ::GetDiskFreeSpaceExW(root, &available, &total, &free_bytes);
  ::SetErrorMode(previous_mode);
  if (!ok) return false;
  *megabytes = free_bytes.QuadPart >> 20;
  return true;
}

CKVInstallMgr::CKVInstallMgr()
    : result_message_(::RegisterWindowMessageW(kInstallResultMessage)) {}

CKVInstallMgr::~CKVInstallMgr() = default;

void CKVInstallMgr::SetNotify(IInstallNotify* notify) {
  if (notify) notify_ = notify;
}

std::wstring& CKVInstallMgr::GetInstallPath() {
  if (!install_path_.empty()) return install_path_;

  wchar_t registered[MAX_PATH] = {};
  if (RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, registered,
                    sizeof(registered)) &&
      ::PathIsDirectoryW(registered)) {
    install_path_ = registered;
    return install_path_;
  }

  wchar_t app_data[MAX_PATH] = {};
  if (::SHGetSpecialFolderPathW(nullptr, app_data, CSIDL_APPDATA, TRUE)) {
    install_path_ = app_data;
    AppendBackslash(install_path_);
    install_path_ += kProductFolder;
  }
  return install_path_;
}

void CKVInstallMgr::SetInstallPath(const std::wstring& folder) {
  std::wstring path = folder;
  AppendBackslash(path);
  if (path.find(kProductFolder) == std::wstring::npos) path += kProductFolder;
  install_path_ = path;
}

void CKVInstallMgr::KillClientProcesses() {
  KillClientByWindow();
  for (const wchar_t* name : {kLauncherExe, kUpdaterExe, kReportExe, kClientExe, kMediaExe,
                              kVorlenExe, kDastrelExe, kScreenShareExe}) {
    KillProcessesByName(name);
  }
}

void CKVInstallMgr::NotifyUpdater(bool success) {
  const HWND updater = ::FindWindowW(nullptr, kUpdaterWindowTitle);
  if (updater && ::IsWindow(updater))
    ::PostMessageW(updater, result_message_, success ? 1 : 0, 0);
}

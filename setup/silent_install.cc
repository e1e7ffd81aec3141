// The silent installation the client's updater asks for: no window, no
// report, no process stopped; the result goes to the updater's window.
#include "install_mgr.h"

#include "firewall_install.h"
#include "install_names.h"
#include "log.h"
#include "path_util.h"

namespace {

std::wstring Trimmed(const std::wstring& text) {
  const wchar_t* blanks = L" \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void CKVInstallMgr::SilentInstall() {
  const bool success = SilentSteps();
  // The folder is let go before the updater hears of the end.
  install_folder_.Release();
  NotifyUpdater(success);
}

bool CKVInstallMgr::SilentSteps() {
  if (!CheckDiskSpace()) {
    LogW(3, L"no drive with %d MB free", static_cast<int>(kMinFreeMB));
    return false;
  }
  AppendBackslash(install_path_);
  if (!ExtractPayloadSilent()) return false;

  DeleteRegistry();
  DeleteShortcuts();
  CleanupPreviousInstall();
  RotateUpdateIni();
  {
    CFirewallInstall firewall;
    firewall.AddRules(install_path_);
  }
  WriteUninstallInfo();
  CreateShortcuts();
  return true;
}

bool CKVInstallMgr::CheckDiskSpace() {
  const std::wstring folder = Trimmed(GetInstallPath());
  uint64_t free_mb = 0;
  if (!GetFreeDiskMB(folder, &free_mb)) return false;
  if (free_mb >= kMinFreeMB) return true;

  std::wstring root;
  if (!FindLargestFixedDrive(&root)) return false;
  install_path_ = root;
  AppendBackslash(install_path_);
  install_path_ += kProductFolder;
  LogW(3, L"install folder moved to %s", install_path_.c_str());
  return true;
}

bool CKVInstallMgr::FindLargestFixedDrive(std::wstring* root) {
  wchar_t drives[MAX_PATH] = {};
  const DWORD length = ::GetLogicalDriveStringsW(MAX_PATH, drives);
  if (length == 0 || length > MAX_PATH) return false;

  std::wstring best;
  uint64_t best_mb = 0;
  for (const wchar_t* drive = drives; *drive; drive += wcslen(drive) + 1) {
    if (::GetDriveTypeW(drive) != DRIVE_FIXED) continue;
    uint64_t free_mb = 0;
    if (!GetFreeDiskMB(drive, &free_mb)) return false;
    if (free_mb >= best_mb) {
      best_mb = free_mb;
      best = drive;
    }
  }
  if (best.empty() || best_mb < kMinFreeMB) return false;
  *root = best;
  return true;
}

#include "uninstall_mgr.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "data_paths.h"
#include "dir_delete.h"
#include "install_folder.h"
#include "log.h"
#include "os_info.h"
#include "path_util.h"
#include "process_kill.h"
#include "process_running.h"
#include "registry_util.h"
#include "shortcut_cleanup.h"
#include "uninstall_names.h"

int g_nKillWaitCount = 0;

namespace {

constexpr int kMaxKillWaitSeconds = 5;
constexpr DWORD kRetryDelayMs = 3000;
// The worker ends after the window's success page (shown at 3 s).
constexpr DWORD kMinimumRunMs = 4000;

constexpr wchar_t kAppPathsFormat[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\%s";
constexpr wchar_t kRunKey64[] = L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora";
constexpr wchar_t kRunKey32[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora";

std::wstring OwnModulePath() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  return path;
}

bool IsNonEmptyFolder(const std::wstring& path) {
  return PathFileExistsW(path.c_str()) && !PathIsDirectoryEmptyW(path.c_str());
}

}  // namespace

std::wstring GetTestModeIniPath() { return JoinPath(GetAppDataDir(false), L"testmode.ini"); }

void CKVUnInstallMgr::SetNotify(IUnInstallNotify* sink) {
  if (sink) sink_ = sink;
}

void CKVUnInstallMgr::Uninstall() {
  started_ms_ = GetTickCount();
  const std::wstring registered = ReadRegisteredInstallPath();
  LogW(3, L"regedit path=%s", registered.c_str());
  const InstallFolder folder = ResolveInstallFolder(registered, OwnModulePath());
  if (!folder.registered) LogW(3, L"command=%s", folder.path.c_str());

  StopClient();

  DeleteAppDataDir();
  LogW(3, L"DeleteAppDataFile end");
  DeleteProgramDataDir();
  LogW(3, L"DelConfigFile end");
  DeleteShortcuts();
  LogW(3, L"DelShortcut end");
  RemoveInstallFolder(folder);

  DeleteRegistryKeys();
  LogW(3, L"DelRegValue end");
  DeleteProductKeys();
  LogW(3, L"DelRegValueOld end");

  if (sink_) sink_->OnUninstallFinished(1);
}

// A file still in use (normally the running uninstaller itself) keeps the
// folder after the first delete; one more try follows three seconds later.
void CKVUnInstallMgr::RemoveInstallFolder(const InstallFolder& folder) {
  const bool tried = DeleteInstallFolder(folder);
  LogW(3, L"CrtRecurseRemoveDirectory end");
  if (tried && IsNonEmptyFolder(folder.path)) {
    LogW(3, L"CrtRecurseRemoveDirectory not Empty, try again");
    Sleep(kRetryDelayMs);
    DeleteInstallFolder(folder);
  }
  const DWORD elapsed = GetTickCount() - started_ms_;
  if (elapsed < kMinimumRunMs) Sleep(kMinimumRunMs - elapsed);
}

void CKVUnInstallMgr::StopClient() {
  LogW(3, L"KillMainProcess");
  KillClientByWindow();
  for (const wchar_t* exe : {kUpdaterExe, kLauncherExe, kClientExe, kReportExe}) {
    KillProcessesByName(exe);
  }
  do {
    Sleep(1000);
    ++g_nKillWaitCount;
  } while (IsProcessRunning(kClientExe) && g_nKillWaitCount < kMaxKillWaitSeconds);
  LogW(3, L"Kill Process end");
}

void CKVUnInstallMgr::DeleteAppDataDir() {
  const std::wstring ini = GetTestModeIniPath();
  if (!ini.empty() && !testmode_ini_) {
    testmode_ini_.reset(CreateFileW(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  const std::wstring data = GetAppDataDir(false);
  if (!data.empty() && PathIsDirectoryW(data.c_str())) GuardedDeleteDirectory(data.c_str(), kDeleteAll);
}

void CKVUnInstallMgr::DeleteProgramDataDir() {
  wchar_t folder[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_COMMON_APPDATA, FALSE)) return;
  if (!AppendPathComponent(folder, kProductName)) return;
  if (PathIsDirectoryW(folder)) GuardedDeleteDirectory(folder, kDeleteAll);
}

void CKVUnInstallMgr::DeleteRegistryKeys() {
  wchar_t app_paths[MAX_PATH] = {};
  _snwprintf(app_paths, MAX_PATH - 1, kAppPathsFormat, kLauncherExe);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, app_paths);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, IsWow64System() ? kRunKey64 : kRunKey32);
}

void CKVUnInstallMgr::DeleteProductKeys() {
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\Lumora");
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, L"Software\\Lumora");
  RegDeleteKeyTree(HKEY_CURRENT_USER, L"Software\\Lumora");
}

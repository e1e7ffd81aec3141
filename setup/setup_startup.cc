#include "setup_startup.h"

#include <objbase.h>
#include <shlobj.h>

#include <cwchar>
#include <string>

#include "data_paths.h"
#include "install_mgr.h"
#include "install_names.h"
#include "log.h"
#include "scoped_handle.h"
#include "shell_util.h"
#include "sys_util.h"

bool g_bSilent = false;

namespace {

lumora::ScopedHandle g_instance_mutex;

void ShowBox(const SetupBoxText& box) {
  ::MessageBoxW(nullptr, box.text, box.caption, MB_OK);
}

}  // namespace

bool HasSilentSwitch(const wchar_t* arguments) {
  return arguments && std::wcsstr(arguments, kSilentSwitch) != nullptr;
}

SetupBoxText RunningBoxText(bool english) {
  if (english) return {L"The installation program is running!", L"tip"};
  return {L"安装程序已经在运行!", L"提示"};
}

SetupBoxText RefusalBoxText(bool english) {
  if (english) return {L"Go to the administrator account to install!", L"tip"};
  return {L"请使用管理员权限安装!", L"提示"};
}

bool EnsureSingleInstance(HINSTANCE instance) {
  if (FAILED(::CoInitialize(nullptr))) return false;

  g_instance_mutex.reset(::CreateMutexW(nullptr, TRUE, kSetupMutexName));
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    if (!g_bSilent) ShowBox(RunningBoxText(IsEnglishUi()));
    g_instance_mutex.reset();
    return false;
  }
  InitSysUtil(instance);
  return true;
}

void ShutdownApp() {
  g_instance_mutex.reset();
  FreeUtilModule();
  ::CoUninitialize();
}

void OpenSetupLog() {
  const std::wstring logs = GetLogsDir(false);
  wchar_t name[64] = {};
  _snwprintf(name, 63, L"LumoraSetup_%d_%d.log", static_cast<int>(::GetCurrentProcessId()),
             static_cast<int>(::GetTickCount()));
  const std::wstring path = logs.empty() ? std::wstring() : JoinPath(logs, name);
  InitLog(false, path.c_str(), 10);
}

SetupRoad ChooseSetupRoad(bool is_admin, bool uac_enabled, bool silent) {
  if (!is_admin && !uac_enabled) return SetupRoad::kRefuse;
  return silent ? SetupRoad::kSilent : SetupRoad::kWindow;
}

void RefuseSetup() {
  if (g_bSilent) {
    CKVInstallMgr manager;
    manager.NotifyUpdater(false);
  } else {
    ShowBox(RefusalBoxText(IsEnglishUi()));
  }
}

void RunSilentSetup() {
  LogW(3, L"/S 静默安装");
  CKVInstallMgr manager;
  manager.SilentInstall();
}

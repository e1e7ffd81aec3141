// QenUninstall's entry: one uninstaller at a time, its log, its window.
#include <windows.h>
#include <objbase.h>
#include <stdio.h>

#include <string>

#include "data_paths.h"
#include "log.h"
#include "uninstall/main_frame.h"
#include "os_info.h"
#include "path_util.h"
#include "uninstall_texts.h"

namespace {

constexpr wchar_t kMutexName[] = L"Lumora{8223B6FB-0368-4E99-86B0-5CC52580BF80}";
constexpr int kLogSizeLimitMb = 10;

HANDLE g_hMutex = nullptr;

bool EnsureSingleInstance(HINSTANCE instance) {
  g_hMutex = CreateMutexW(nullptr, TRUE, kMutexName);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    const MessageBoxText box = AlreadyRunningText();
    MessageBoxW(nullptr, box.text, box.caption, MB_OK);
    CloseHandle(g_hMutex);
    g_hMutex = nullptr;
    return false;
  }
  if (FAILED(CoInitialize(nullptr))) return false;
  InitSysUtil(instance);
  return true;
}

// Started from its own folder (the Start-menu shortcut, Explorer), it would
// keep that folder open as its current folder, and so in place.
void LeaveStartFolder() {
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length > 0 && length < MAX_PATH) SetCurrentDirectoryW(system);
}

void OpenLog() {
  wchar_t name[64] = {};
  _snwprintf(name, 63, L"LumoraUninstall_%d_%d.log", static_cast<int>(GetCurrentProcessId()),
             static_cast<int>(GetTickCount()));
  const std::wstring path = JoinPath(GetLogsDir(false), name);
  if (!path.empty()) InitLog(false, path.c_str(), kLogSizeLimitMb);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t*, int) {
  LeaveStartFolder();
  if (!EnsureSingleInstance(instance)) return 0;
  OpenLog();

  DuiLib::CPaintManagerUI::SetInstance(instance);
  // Lives until the process ends: the window is hidden, never destroyed, at quit.
  CMainFrame* frame = new CMainFrame();
  if (frame->Create(nullptr, L"Lumora_Unistall_MainWindow", WS_VISIBLE | WS_THICKFRAME, 0, 0, 0, 430, 430)) {
    frame->CenterWindow();
    frame->ShowWindow(true, true);
    DuiLib::CPaintManagerUI::MessageLoop();
  }

  CloseHandle(g_hMutex);
  FreeUtilModule();
  CoUninitialize();
  return 0;
}

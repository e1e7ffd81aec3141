// The test builds' report device facts. With LUMORA_TEST_END_REPORT_DELAY_MS
// in the environment, every report after the first (the start report) waits
// for the setup window to go and then that many milliseconds more before it
// gathers its facts, as a slow WMI query would. The program must not end
// under such a report: when its static destructors start while one waits,
// the process ends at once with exit code 3.
#include <windows.h>

#include <atomic>
#include <cwchar>

#include "device_info.h"
#include "report_device_facts.h"

namespace {

constexpr UINT kEndedUnderWorker = 3;
constexpr DWORD kWindowGoneWaitMs = 600000;

std::atomic<int> g_reports{0};
std::atomic<bool> g_waiting{false};

// Made by the first late report, so destroyed before every older static.
struct ExitUnderWorkerProbe {
  ~ExitUnderWorkerProbe() {
    if (g_waiting) ::TerminateProcess(::GetCurrentProcess(), kEndedUnderWorker);
  }
};

DWORD ConfiguredDelayMs() {
  wchar_t value[16] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"LUMORA_TEST_END_REPORT_DELAY_MS", value, 16);
  return length > 0 && length < 16 ? static_cast<DWORD>(wcstoul(value, nullptr, 10)) : 0;
}

BOOL CALLBACK FindShownSetupWindow(HWND window, LPARAM found) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  wchar_t name[64] = {};
  if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(window) &&
      ::GetClassNameW(window, name, 64) && wcscmp(name, L"UIKVInstallMainFrame") == 0) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

void WaitForSetupWindowToGo() {
  for (DWORD waited = 0; waited < kWindowGoneWaitMs; waited += 20) {
    bool shown = false;
    ::EnumWindows(FindShownSetupWindow, reinterpret_cast<LPARAM>(&shown));
    if (!shown) return;
    ::Sleep(20);
  }
}

}  // namespace

ReportDeviceFacts GatherReportDeviceFacts() {
  const DWORD delay_ms = ConfiguredDelayMs();
  if (g_reports++ > 0 && delay_ms > 0) {
    static ExitUnderWorkerProbe probe;
    g_waiting = true;
    WaitForSetupWindowToGo();
    ::Sleep(delay_ms);
    g_waiting = false;
  }
  DeviceHelper::CGetDeviceInfo device;
  return {CWideToUtf8(GetOsVersion().c_str()).GetUtf8(), device.GetMacAddress()};
}

// updater_fake.exe: stands in for the client's updater window in tests.
//   updater_fake.exe RECORD_FILE
// Shows a top-level window titled "Lumora_Update_MainWindow" and appends one
// line to RECORD_FILE for every installation result message it receives: the
// message's wParam in decimal (1 success, 0 failure). Ends when its window is
// closed, or by itself after ten minutes.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "scoped_handle.h"
#include "updater_fake_names.h"

namespace {

constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT kLifetimeMs = 10 * 60 * 1000;

std::wstring g_record;
UINT g_result_message = 0;

void Record(WPARAM result) {
  lumora::ScopedHandle file(::CreateFileW(g_record.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string line = std::to_string(static_cast<unsigned long>(result)) + "\r\n";
  DWORD written = 0;
  ::WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == g_result_message && message != 0) {
    Record(wparam);
    return 0;
  }
  switch (message) {
    case WM_TIMER:
      if (wparam == kLifetimeTimer) ::DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t*, int) {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 2;
  g_record = argv[1];
  ::LocalFree(argv);
  g_result_message = ::RegisterWindowMessageW(kUpdaterResultMessage);

  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"Lumora_UpdaterFake";
  if (!::RegisterClassExW(&window_class)) return 1;
  HWND window = ::CreateWindowExW(0, window_class.lpszClassName, kUpdaterWindowTitle,
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 120,
                                  nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ::SetTimer(window, kLifetimeTimer, kLifetimeMs, nullptr);

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}

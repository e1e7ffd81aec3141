// A stand-in for one program of the desktop client, packed into the sample
// client that the installer carries when no real client folder is given.
//
// On start it appends one line, its command line in UTF-16LE, to the file
// "<its own file name>.txt" (for example "Launch.exe.txt") in the folder named
// by the environment variable LUMORA_STUB_RECORD_DIR; without that variable it
// records nothing. It then shows a small top-level window of the class
// STUB_WINDOW_CLASS and runs until that window is closed or the process is
// stopped.
#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "scoped_handle.h"

#define STUB_WIDE_(x) L## #x
#define STUB_WIDE(x) STUB_WIDE_(x)

namespace {

constexpr wchar_t kRecordDirVariable[] = L"LUMORA_STUB_RECORD_DIR";

std::wstring OwnFileName() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ::PathFindFileNameW(path);
}

void RecordStart() {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableW(kRecordDirVariable, folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const std::wstring record = std::wstring(folder) + L"\\" + OwnFileName() + L".txt";
  lumora::ScopedHandle file(::CreateFileW(record.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::wstring line = std::wstring(::GetCommandLineW()) + L"\r\n";
  DWORD written = 0;
  ::WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written,
              nullptr);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t*, int show) {
  RecordStart();

  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = STUB_WIDE(STUB_WINDOW_CLASS);
  if (!::RegisterClassExW(&window_class)) return 1;

  const std::wstring title = OwnFileName() + L" (sample client)";
  HWND window = ::CreateWindowExW(0, window_class.lpszClassName, title.c_str(),
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 120,
                                  nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ::ShowWindow(window, show);

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}

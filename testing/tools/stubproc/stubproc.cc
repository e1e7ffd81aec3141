// Waits until it is ended. With a window class it first creates a hidden
// top-level window of that class name, so tests can find it by class; with
// --ready=NAME it then sets the named event NAME, so its starter knows it is up
// (LUMORA_STUB_READY_DELAY_MS in its environment delays that, for tests of
// a starter that gives up).
//   stubproc.exe [--ready=NAME] [window-class]
#include <windows.h>

#include <cstdlib>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  const wchar_t kReady[] = L"--ready=";
  const wchar_t* ready = nullptr;
  const wchar_t* class_name = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (wcsncmp(argv[i], kReady, wcslen(kReady)) == 0) {
      ready = argv[i] + wcslen(kReady);
    } else {
      class_name = argv[i];
    }
  }
  if (class_name) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = class_name;
    if (!RegisterClassW(&window_class)) return 2;
    if (!CreateWindowExW(0, class_name, L"stubproc", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                         nullptr, window_class.hInstance, nullptr)) {
      return 3;
    }
  }
  if (ready) {
    wchar_t delay[16] = {};
    if (GetEnvironmentVariableW(L"LUMORA_STUB_READY_DELAY_MS", delay, 16) > 0) Sleep(_wtoi(delay));
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, ready);
    if (!event || !SetEvent(event)) return 4;
    CloseHandle(event);
  }
  if (!class_name) {
    for (;;) Sleep(1000);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

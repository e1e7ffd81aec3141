// Waits until it is ended. With an argument it first creates a hidden
// top-level window of that class name, so tests can find it by class.
//   stubproc.exe [window-class]
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    for (;;) Sleep(1000);
  }
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = argv[1];
  if (!RegisterClassW(&window_class)) return 2;
  if (!CreateWindowExW(0, argv[1], L"stubproc", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                       nullptr, window_class.hInstance, nullptr)) {
    return 3;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

// Times Extract7zArchive on one archive the way the interactive installer
// runs it: started up as the installer starts (COM, system utilities), its
// log open, the progress posted to a window of another thread.
//
// usage: extract_bench.exe ARCHIVE DESTINATION
//   DESTINATION must not exist; it is created and the archive unpacked into
//   it. The log goes to DESTINATION.log. Prints one line:
//   "seconds=S entries=N posts=P" (S: the unpack alone, in-process) and exits
//   0 when every entry was unpacked.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "extract_7z.h"
#include "install_mgr.h"
#include "install_progress.h"
#include "log.h"
#include "os_info.h"

namespace {

// The setup window's stand-in: counts the progress messages it receives.
struct ProgressWindow {
  HANDLE ready = nullptr;
  HWND window = nullptr;
  LONG posts = 0;
};

LRESULT CALLBACK ProgressWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_INSTALL_PROGRESS && self) {
    InterlockedIncrement(&self->posts);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wparam, lparam);
}

DWORD WINAPI ProgressThread(void* param) {
  auto* self = static_cast<ProgressWindow*>(param);
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = ProgressWindowProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"LumoraExtractBench";
  RegisterClassW(&window_class);
  self->window = CreateWindowW(window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, window_class.hInstance, nullptr);
  if (self->window)
    SetWindowLongPtrW(self->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  SetEvent(self->ready);
  if (!self->window) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    fwprintf(stderr, L"usage: extract_bench.exe ARCHIVE DESTINATION\n");
    return 2;
  }
  const std::wstring archive = argv[1];
  const std::wstring destination = argv[2];
  if (!CreateDirectoryW(destination.c_str(), nullptr)) {
    fwprintf(stderr, L"extract_bench: cannot create %ls (%lu)\n", destination.c_str(),
             GetLastError());
    return 2;
  }
  CoInitialize(nullptr);
  InitSysUtil(GetModuleHandleW(nullptr));
  InitLog(false, (destination + L".log").c_str(), 10);

  ProgressWindow sink;
  sink.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, ProgressThread, &sink, 0, nullptr);
  if (!thread || WaitForSingleObject(sink.ready, INFINITE) != WAIT_OBJECT_0 || !sink.window) {
    fwprintf(stderr, L"extract_bench: no progress window\n");
    return 2;
  }
  SetInstallProgressWindow(sink.window);

  ExtractProgress progress;
  progress.func = OnExtractProgress;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const bool ok = Extract7zArchive(archive.c_str(), destination.c_str(), &progress);
  QueryPerformanceCounter(&end);

  SetInstallProgressWindow(nullptr);
  PostMessageW(sink.window, WM_CLOSE, 0, 0);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  CloseHandle(sink.ready);
  CoUninitialize();

  const double seconds =
      static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  printf("seconds=%.4f entries=%u posts=%ld\n", seconds, g_nTotalFiles, sink.posts);
  if (!ok) fwprintf(stderr, L"extract_bench: unpacking %ls failed\n", archive.c_str());
  return ok ? 0 : 1;
}

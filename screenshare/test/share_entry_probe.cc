// share_entry_probe: the helper's entry around a stand-in controller, for
// tests of the start-up, the exit codes and crash dumps.
//
//   share_entry_probe MODE [MARKER]
//
// fail   Init fails: exit code -1, no loop.
// quit   Init posts a callable from another thread that ends the loop on the
//        main thread: exit code 0 (6 when it ran elsewhere).
// crash  Init removes the data folder's empty "logs" folder and the data
//        folder, checks that SetUnhandledExceptionFilter no longer takes a
//        filter (4 when it does), then writes through a null pointer.
// The stand-in's Uninit creates the file MARKER. It must outlive the
// teardown (the helper's libraries keep their controller): a destructor that
// runs ends the probe with exit code 7.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <thread>

#include "data_paths.h"
#include "helper_entry.h"
#include "main_thread.h"
#include "obj_keeper.h"

namespace {

std::wstring g_mode;
std::wstring g_marker;

LONG WINAPI OtherFilter(EXCEPTION_POINTERS*) {
  ExitProcess(5);
  return EXCEPTION_EXECUTE_HANDLER;
}

class ProbeController : public Tools::ObjKeeper {
 public:
  ~ProbeController() { ExitProcess(7); }

  void Uninit() {
    if (g_marker.empty()) return;
    HANDLE file = CreateFileW(g_marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }

  bool Init(HINSTANCE) {
    if (g_mode == L"quit") {
      std::thread([] {
        Tools::MainThread::Post([] {
          if (!Tools::MainThread::IsMainThread()) ExitProcess(6);
          PostQuitMessage(0);
        });
      }).detach();
      return true;
    }
    if (g_mode == L"crash") Crash();
    return false;
  }

 private:
  static void Crash() {
    RemoveDirectoryW(GetLogsDir(false).c_str());
    RemoveDirectoryW(GetAppDataDir().c_str());
    if (GetFileAttributesW(GetAppDataDir().c_str()) != INVALID_FILE_ATTRIBUTES) ExitProcess(3);
    if (SetUnhandledExceptionFilter(&OtherFilter) != nullptr) ExitProcess(4);
    *static_cast<volatile int*>(nullptr) = 1;
  }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv && argc > 1) g_mode = argv[1];
  if (argv && argc > 2) g_marker = argv[2];
  LocalFree(argv);
  return RunHelper<ProbeController>(instance);
}

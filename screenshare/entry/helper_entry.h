// The helper's start-up around its controller: crash dumps first, then the
// main-thread window, the controller, the message loop and the exit code.
//
// The program entry is
//   int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
//     return RunHelper<CSrcShareProcess>(instance);
//   }
#pragma once

#include <windows.h>

// "RiRozuviRerud_dump_<version>".
constexpr wchar_t kDumpPrefixFormat[] = L"RiRozuviRerud_dump_%s";

// Crash dumps into the logs folder, the crash filter and its lock, then the
// main-thread window. Runs once, on the main thread, before the controller exists.
void PrepareHelperProcess();

// Runs the main thread's message loop until WM_QUIT; gives 0.
int RunHelperMessageLoop(HINSTANCE instance);

// The whole entry: -1 when the controller's Init fails (no loop runs), 0
// when the loop ends. `Controller` is made on the main thread with its
// default constructor, offers `bool Init(HINSTANCE)` and `void Uninit()`, and
// is torn down with Uninit before the exit code is returned.
template <class Controller>
int RunHelper(HINSTANCE instance) {
  PrepareHelperProcess();
  // Never freed: the libraries it registers with may call it until the process ends.
  Controller* const controller = new Controller;
  int exit_code = -1;
  if (controller->Init(instance)) exit_code = RunHelperMessageLoop(instance);
  controller->Uninit();
  return exit_code;
}

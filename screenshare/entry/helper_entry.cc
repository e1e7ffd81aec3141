#include "helper_entry.h"

#include <stdio.h>

#include "crash_dump.h"
#include "data_paths.h"
#include "lumora_version.h"
#include "main_thread.h"

void PrepareHelperProcess() {
  wchar_t prefix[MAX_PATH];
  _snwprintf(prefix, MAX_PATH - 1, kDumpPrefixFormat, LUMORA_VERSION_W);
  prefix[MAX_PATH - 1] = 0;
  SetDumpLocation(prefix, GetLogsDir(true).c_str());
  SetUnhandledExceptionFilter(&CrashFilter);
  LockExceptionFilter();
  Tools::MainThread::InitMainThreadType();
}

int RunHelperMessageLoop(HINSTANCE instance) {
  // The program has no accelerator table; the handle is null and nothing is
  // translated as an accelerator.
  HACCEL accelerators = LoadAcceleratorsW(instance, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorW(msg.hwnd, accelerators, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return 0;
}

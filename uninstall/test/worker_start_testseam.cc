// The test build's worker start: LUMORA_UNINSTALL_NO_THREAD in the
// environment makes it fail, so that a test sees the window when no thread
// can be made.
#include <process.h>

#include "worker_start.h"

HANDLE StartWorkerThread(unsigned(__stdcall* proc)(void*), void* argument) {
  if (GetEnvironmentVariableW(L"LUMORA_UNINSTALL_NO_THREAD", nullptr, 0) > 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, proc, argument, 0, nullptr));
}

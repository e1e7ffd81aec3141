#include "worker_start.h"

#include <process.h>

HANDLE StartWorkerThread(unsigned(__stdcall* proc)(void*), void* argument) {
  return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, proc, argument, 0, nullptr));
}

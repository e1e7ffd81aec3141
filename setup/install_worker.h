// The setup window's install worker threads, each running one installation.
// The window road waits for them, a bounded time, before the program ends.
#pragma once

#include <windows.h>

#include <vector>

#include "scoped_handle.h"

class InstallWorker {
 public:
  InstallWorker() = default;
  InstallWorker(const InstallWorker&) = delete;
  InstallWorker& operator=(const InstallWorker&) = delete;

  // Runs `proc(argument)` on a new thread; false when none could be made.
  bool Start(unsigned(__stdcall* proc)(void*), void* argument);
  // True once every started thread has ended; waits up to `ms` in all.
  bool WaitForEnd(DWORD ms);

 private:
  std::vector<lumora::ScopedHandle> threads_;
};

// Runs a piece of a test on a fresh Windows thread, as the helper's capture
// and SDK threads run the kernels.
#pragma once

#include <windows.h>

#include <functional>

namespace gra_testing {

inline void RunOnWorkerThread(const std::function<void()>& body) {
  struct Call {
    static DWORD WINAPI Entry(void* p) {
      (*static_cast<const std::function<void()>*>(p))();
      return 0;
    }
  };
  HANDLE thread = CreateThread(nullptr, 0, Call::Entry, const_cast<std::function<void()>*>(&body), 0, nullptr);
  if (!thread) {
    body();
    return;
  }
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

}  // namespace gra_testing

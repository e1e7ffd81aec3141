#include "install_worker.h"

#include <process.h>

#include <algorithm>

bool InstallWorker::Start(unsigned(__stdcall* proc)(void*), void* argument) {
  // A retry may start the next installation while the last one still sends
  // its end report: both are kept until they have ended.
  threads_.erase(std::remove_if(threads_.begin(), threads_.end(),
                                [](const lumora::ScopedHandle& thread) {
                                  return ::WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
                                }),
                 threads_.end());
  lumora::ScopedHandle thread(
      reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, proc, argument, 0, nullptr)));
  if (!thread) return false;
  threads_.push_back(std::move(thread));
  return true;
}

bool InstallWorker::WaitForEnd(DWORD ms) {
  const ULONGLONG deadline = ::GetTickCount64() + ms;
  for (const lumora::ScopedHandle& thread : threads_) {
    const ULONGLONG now = ::GetTickCount64();
    const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    if (::WaitForSingleObject(thread.get(), left) != WAIT_OBJECT_0) return false;
  }
  return true;
}

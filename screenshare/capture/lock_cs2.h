// An ILock over a critical section that spins before it waits.
#pragma once

#include <windows.h>

#include "lock.h"

class CLockCS2 : public ILock {
 public:
  static constexpr DWORD kSpinCount = 0x80000400;

  CLockCS2();
  ~CLockCS2() override;
  CLockCS2(const CLockCS2&) = delete;
  CLockCS2& operator=(const CLockCS2&) = delete;

  bool Lock() override;
  bool Unlock() override;

 private:
  CRITICAL_SECTION cs_;
};

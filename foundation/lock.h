// A small lock interface, its critical-section implementation and a scope guard.
#pragma once

#include <windows.h>

class ILock {
 public:
  virtual ~ILock() = default;
  virtual bool Lock() = 0;
  virtual bool Unlock() = 0;
};

// A plain critical section: re-entrant for the thread that holds it, no time-out.
class CLockCS : public ILock {
 public:
  CLockCS();
  ~CLockCS() override;
  CLockCS(const CLockCS&) = delete;
  CLockCS& operator=(const CLockCS&) = delete;

  bool Lock() override;
  bool Unlock() override;

 private:
  CRITICAL_SECTION cs_;
};

// Locks on construction, unlocks on destruction (when the lock is not null).
class CAutoLock {
 public:
  explicit CAutoLock(ILock* lock);
  ~CAutoLock();
  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;

 private:
  ILock* lock_;
};

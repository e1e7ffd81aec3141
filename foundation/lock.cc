#include "lock.h"

CLockCS::CLockCS() { InitializeCriticalSection(&cs_); }

CLockCS::~CLockCS() { DeleteCriticalSection(&cs_); }

bool CLockCS::Lock() {
  EnterCriticalSection(&cs_);
  return true;
}

bool CLockCS::Unlock() {
  LeaveCriticalSection(&cs_);
  return true;
}

CAutoLock::CAutoLock(ILock* lock) : lock_(lock) {
  if (lock_) lock_->Lock();
}

CAutoLock::~CAutoLock() {
  if (lock_) lock_->Unlock();
}

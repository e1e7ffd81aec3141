#include "lock_cs2.h"

CLockCS2::CLockCS2() { InitializeCriticalSectionAndSpinCount(&cs_, kSpinCount); }

CLockCS2::~CLockCS2() { DeleteCriticalSection(&cs_); }

bool CLockCS2::Lock() {
  EnterCriticalSection(&cs_);
  return true;
}

bool CLockCS2::Unlock() {
  LeaveCriticalSection(&cs_);
  return true;
}

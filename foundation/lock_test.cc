#include "lock.h"

#include <windows.h>
#include <process.h>

#include <gtest/gtest.h>

namespace {

struct Shared {
  CLockCS lock;
  long counter = 0;
};

unsigned __stdcall AddMany(void* arg) {
  auto* shared = static_cast<Shared*>(arg);
  for (int i = 0; i < 20000; ++i) {
    CAutoLock guard(&shared->lock);
    long value = shared->counter;
    if (i % 1000 == 0) Sleep(0);
    shared->counter = value + 1;
  }
  return 0;
}

}  // namespace

TEST(Lock, AutoLockExcludesOtherThreads) {
  Shared shared;
  HANDLE threads[4];
  for (HANDLE& t : threads) t = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &AddMany, &shared, 0, nullptr));
  WaitForMultipleObjects(4, threads, TRUE, INFINITE);
  for (HANDLE t : threads) CloseHandle(t);
  EXPECT_EQ(shared.counter, 80000);
}

TEST(Lock, OwnerMayTakeItAgainAndNullGuardsNothing) {
  CLockCS lock;
  {
    CAutoLock outer(&lock);
    CAutoLock inner(&lock);
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Unlock());
  }
  CAutoLock none(nullptr);
}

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

struct Waiter {
  CLockCS lock;
  HANDLE acquired = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~Waiter() { CloseHandle(acquired); }
};

unsigned __stdcall TakeOnce(void* arg) {
  auto* waiter = static_cast<Waiter*>(arg);
  CAutoLock guard(&waiter->lock);
  SetEvent(waiter->acquired);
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

// The owner takes the lock twice (a plain mutex would deadlock here); a
// second thread gets it only once both holds are released.
TEST(Lock, ReentersForTheOwnerAndExcludesAnotherThread) {
  Waiter waiter;
  HANDLE other = nullptr;
  {
    CAutoLock outer(&waiter.lock);
    {
      CAutoLock inner(&waiter.lock);
      other = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &TakeOnce, &waiter, 0, nullptr));
      ASSERT_TRUE(other);
      EXPECT_EQ(WaitForSingleObject(waiter.acquired, 300), static_cast<DWORD>(WAIT_TIMEOUT));
    }
    EXPECT_EQ(WaitForSingleObject(waiter.acquired, 300), static_cast<DWORD>(WAIT_TIMEOUT))
        << "still held once by its owner";
  }
  EXPECT_EQ(WaitForSingleObject(waiter.acquired, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(other, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(other);
}

#include "main_thread.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The test program's main thread is the gtest thread.
void EnsureMainThread() {
  static bool done = false;
  if (!done) Tools::MainThread::InitMainThreadType();
  done = true;
}

// Dispatches this thread's messages until `until` holds or `ms` pass.
template <typename Pred>
bool PumpUntil(Pred until, DWORD ms = 5000) {
  const DWORD start = GetTickCount();
  while (!until()) {
    if (GetTickCount() - start > ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  return true;
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

// Runs `body` on a new thread and waits for it.
void OnOtherThread(const std::function<void()>& body) { std::thread(body).join(); }

TEST(MainThread, TheWindowIsMessageOnlyOnTheMainThread) {
  EnsureMainThread();
  EXPECT_TRUE(Tools::MainThread::IsMainThread());
  EXPECT_EQ(Tools::MainThread::GetMainThreadId(), GetCurrentThreadId());
  EXPECT_EQ(Tools::MainThread::GetInvokeMessage(), RegisterWindowMessageW(L"wm_InvokeToMainThread"));
  const HWND window = Tools::MainThread::GetWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, L"Lumora_MainThreadWindow", nullptr), window);

  bool other_is_main = true;
  OnOtherThread([&] { other_is_main = Tools::MainThread::IsMainThread(); });
  EXPECT_FALSE(other_is_main);
}

TEST(MainThread, PostedCallablesRunOnceOnTheMainThreadAndAreFreed) {
  EnsureMainThread();
  const int kPosts = 20;
  std::atomic<int> runs{0};
  std::vector<DWORD> threads;
  auto sentinel = std::make_shared<int>(0);
  std::weak_ptr<int> watch = sentinel;

  OnOtherThread([&] {
    for (int i = 0; i < kPosts; ++i) {
      EXPECT_TRUE(Tools::MainThread::Post([&runs, &threads, sentinel, i] {
        EXPECT_EQ(runs.load(), i);  // in posting order
        threads.push_back(GetCurrentThreadId());
        ++runs;
      }));
    }
    // An empty callable is freed without a call.
    EXPECT_TRUE(Tools::MainThread::Post(Tools::MainThreadTask()));
  });
  sentinel.reset();
  EXPECT_EQ(runs, 0);  // nothing runs outside the main thread's loop

  ASSERT_TRUE(PumpUntil([&] { return runs == kPosts; }));
  PumpFor(100);
  EXPECT_EQ(runs, kPosts);
  for (DWORD id : threads) EXPECT_EQ(id, GetCurrentThreadId());
  EXPECT_TRUE(watch.expired());

  // Posting from the main thread itself defers the call to the loop.
  bool ran = false;
  ASSERT_TRUE(Tools::MainThread::Post([&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(PumpUntil([&] { return ran; }));
}

TEST(MainThread, AddressesItDidNotPostAreIgnored) {
  EnsureMainThread();
  const HWND window = Tools::MainThread::GetWindow();
  const UINT invoke = Tools::MainThread::GetInvokeMessage();
  bool called = false;
  Tools::MainThreadTask foreign([&] { called = true; });

  // A valid callable, but not handed over through Post; then junk addresses.
  ASSERT_TRUE(PostMessageW(window, invoke, reinterpret_cast<WPARAM>(&foreign), 0));
  ASSERT_TRUE(PostMessageW(window, invoke, 0, 0));
  ASSERT_TRUE(PostMessageW(window, invoke, 0x12345678, 0));
  EXPECT_EQ(SendMessageW(window, invoke, reinterpret_cast<WPARAM>(&foreign), 0), 0);
  PumpFor(200);
  EXPECT_FALSE(called);
  EXPECT_TRUE(static_cast<bool>(foreign));  // untouched, still ours to free

  // A task's address posted again after it ran (and was freed) is ignored.
  int runs = 0;
  ASSERT_TRUE(Tools::MainThread::Post([&runs] { ++runs; }));
  WPARAM address = 0;
  const DWORD start = GetTickCount();
  while (runs == 0 && GetTickCount() - start < 5000) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      Sleep(10);
      continue;
    }
    if (msg.hwnd == window && msg.message == invoke) address = msg.wParam;
    DispatchMessageW(&msg);
  }
  ASSERT_EQ(runs, 1);
  ASSERT_NE(address, 0u);
  ASSERT_TRUE(PostMessageW(window, invoke, address, 0));
  PumpFor(100);
  EXPECT_EQ(runs, 1);
}

}  // namespace

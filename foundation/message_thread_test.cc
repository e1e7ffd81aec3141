#include "message_thread.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

const UINT kWork = WM_APP + 1;
const UINT kAsk = WM_APP + 2;

class Recorder : public CMessageThread {
 public:
  ~Recorder() override { Stop(); }

  std::vector<WPARAM> work;  // wParam of each kWork, in order
  std::vector<UINT> seen;    // every message handed to OnThreadMessage
  int run_result = -1;
  bool stop_before_ready = false;

 protected:
  void OnThreadStart(void* param) override {
    // Sets the stop event only (no quit message): Start sees it first.
    if (stop_before_ready) CBaseThread::SignalStop();
    CMessageThread::OnThreadStart(param);
  }
  int Run(void* param) override {
    run_result = CMessageThread::Run(param);
    return run_result;
  }
  int OnThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override {
    seen.push_back(msg);
    if (msg == kWork) {
      work.push_back(wParam);
      if (wParam == 0) Sleep(50);  // let the rest queue up behind it
    }
    if (msg == kAsk) {
      *handled = TRUE;
      return static_cast<int>(wParam * 2);
    }
    return CMessageThread::OnThreadMessage(msg, wParam, lParam, handled);
  }
};

}  // namespace

TEST(MessageThread, HandlesEverythingPostedBeforeTheStop) {
  Recorder thread;
  ASSERT_EQ(thread.Start(nullptr, nullptr), 0);
  EXPECT_EQ(thread.Start(nullptr, nullptr), 1);
  EXPECT_STREQ(thread.GetName(), L"MessageThread");
  for (WPARAM i = 0; i < 100; ++i) ASSERT_TRUE(thread.PostToThread(kWork, i, 0));
  EXPECT_EQ(thread.Stop(), 0);
  EXPECT_FALSE(thread.PostToThread(kWork, 100, 0));
  ASSERT_EQ(thread.work.size(), 100u);
  for (WPARAM i = 0; i < 100; ++i) EXPECT_EQ(thread.work[i], i);
  EXPECT_EQ(thread.run_result, 0);
}

TEST(MessageThread, AnswersSyncCallsAndIgnoresOnesWithoutARecord) {
  Recorder thread;
  ASSERT_EQ(thread.Start(nullptr, nullptr), 0);
  const UINT sync = RegisterWindowMessageW(CMessageThread::kSyncMessageName);

  ASSERT_TRUE(thread.PostToThread(sync, 0, 0));  // no record: ignored
  SyncCallRecord call = {CreateEventW(nullptr, TRUE, FALSE, nullptr), kAsk, 21, 0, 0, FALSE};
  ASSERT_TRUE(thread.PostToThread(sync, reinterpret_cast<WPARAM>(&call), 0));
  ASSERT_EQ(WaitForSingleObject(call.done, 5000), WAIT_OBJECT_0);
  CloseHandle(call.done);
  EXPECT_EQ(call.result, 42);
  EXPECT_TRUE(call.handled);

  EXPECT_EQ(thread.Stop(), 0);
  EXPECT_EQ(thread.seen, (std::vector<UINT>{sync, sync, kAsk}));
}

TEST(MessageThread, StartFailsWhenStoppedBeforeReady) {
  Recorder thread;
  thread.stop_before_ready = true;
  EXPECT_EQ(thread.Start(nullptr, nullptr), E_FAIL);
  // The thread still runs its loop; a stop ends it.
  EXPECT_EQ(thread.Stop(), 0);
  EXPECT_EQ(thread.run_result, 0);
}

#include "base_thread.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

// Records what runs on the thread. Outside any namespace, so that its thread
// name holds the plain class name.
class RecordingThread : public CBaseThread {
 public:
  enum class Body { kReturn, kWaitForStop, kStopItself };

  explicit RecordingThread(Body body) : body_(body) {}
  ~RecordingThread() override { Stop(); }

  using CBaseThread::ThreadProc;

  std::vector<std::string> calls;
  void* seen_param = nullptr;
  DWORD ran_on = 0;
  int stop_from_inside = 0;

 protected:
  void OnThreadStart(void* param) override {
    calls.push_back("start");
    seen_param = param;
    ran_on = GetCurrentThreadId();
  }
  int Run(void* param) override {
    calls.push_back("run");
    if (body_ == Body::kStopItself) stop_from_inside = Stop();
    if (body_ != Body::kReturn) {
      while (!IsStopSignaled()) Sleep(1);
    }
    return 7;
  }
  void OnThreadEnd(void* param) override { calls.push_back("end"); }

 private:
  Body body_;
};

namespace {

DWORD ExitCodeOf(HANDLE thread) {
  DWORD code = 0;
  WaitForSingleObject(thread, 5000);
  GetExitCodeThread(thread, &code);
  return code;
}

// Waits until the thread ended by itself; IsRunning then forgets it.
bool EndsWithin(CBaseThread& thread, DWORD ms) {
  for (DWORD waited = 0; waited < ms; waited += 5) {
    if (!thread.IsRunning()) return true;
    Sleep(5);
  }
  return false;
}

}  // namespace

TEST(BaseThread, RunsStartRunEndOnItsThreadAndStops) {
  RecordingThread thread(RecordingThread::Body::kWaitForStop);
  int param = 0;
  EXPECT_EQ(thread.Stop(), 1);
  EXPECT_EQ(thread.SignalStop(), 1);
  ASSERT_EQ(thread.Start("worker", &param), 0);
  EXPECT_TRUE(thread.IsRunning());
  const DWORD id = thread.thread_id();
  const HANDLE stop_event = thread.stop_event();
  const std::string name = thread.thread_name();

  EXPECT_EQ(thread.Start("other", nullptr), 1);  // already running: nothing changes
  EXPECT_EQ(thread.thread_id(), id);
  EXPECT_EQ(thread.stop_event(), stop_event);
  EXPECT_EQ(thread.thread_name(), name);
  EXPECT_FALSE(thread.IsStopSignaled());

  HANDLE watch = OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, id);
  EXPECT_EQ(thread.Stop(), 0);
  EXPECT_EQ(ExitCodeOf(watch), 7u);
  CloseHandle(watch);
  EXPECT_EQ(thread.calls, (std::vector<std::string>{"start", "run", "end"}));
  EXPECT_EQ(thread.seen_param, &param);
  EXPECT_EQ(thread.ran_on, id);
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.thread_id(), 0u);
  EXPECT_EQ(thread.stop_event(), nullptr);
  EXPECT_EQ(thread.Stop(), 1);
}

TEST(BaseThread, StopFromInsideAbortsAndTheThreadStillEnds) {
  RecordingThread thread(RecordingThread::Body::kStopItself);
  ASSERT_EQ(thread.Start(nullptr, nullptr), 0);
  EXPECT_TRUE(EndsWithin(thread, 5000));
  EXPECT_EQ(thread.stop_from_inside, E_ABORT);
  EXPECT_EQ(thread.calls, (std::vector<std::string>{"start", "run", "end"}));
  EXPECT_EQ(thread.Stop(), 1);
}

TEST(BaseThread, StartsAgainAfterTheThreadEndedByItself) {
  RecordingThread thread(RecordingThread::Body::kWaitForStop);
  ASSERT_EQ(thread.Start("one", nullptr), 0);
  const DWORD first = thread.thread_id();
  // Signalled but not stopped: the thread ends and leaves its handle behind.
  HANDLE watch = OpenThread(SYNCHRONIZE, FALSE, first);
  EXPECT_EQ(thread.SignalStop(), 0);
  EXPECT_EQ(WaitForSingleObject(watch, 5000), WAIT_OBJECT_0);
  CloseHandle(watch);
  EXPECT_TRUE(thread.IsStopSignaled());

  ASSERT_EQ(thread.Start("two", nullptr), 0);
  EXPECT_NE(thread.thread_id(), first);
  EXPECT_FALSE(thread.IsStopSignaled());  // reset by the new start
  EXPECT_TRUE(thread.IsRunning());
  EXPECT_EQ(std::string(thread.thread_name()), "foundation_base_thread_test_RecordingThread_two");
  EXPECT_EQ(thread.Stop(), 0);
  EXPECT_EQ(thread.calls.size(), 6u);
}

TEST(BaseThread, ThreadNameIsModuleClassAndSuffix) {
  RecordingThread thread(RecordingThread::Body::kReturn);
  EXPECT_STREQ(thread.MakeThreadName(nullptr), "foundation_base_thread_test_RecordingThread_");
  EXPECT_STREQ(thread.MakeThreadName("sfx"), "foundation_base_thread_test_RecordingThread_sfx");
  const std::string long_name = thread.MakeThreadName(std::string(300, 'z').c_str());
  EXPECT_EQ(long_name.size(), 127u);
  EXPECT_EQ(long_name.back(), 'z');

  // Raised without a debugger, the naming exception is continued.
  CBaseThread::SetThreadName("renamed", GetCurrentThreadId());
  EXPECT_EQ(RecordingThread::ThreadProc(nullptr), static_cast<unsigned>(-3));
  EXPECT_STREQ(CBaseThread().GetName(), L"BaseThread");
}

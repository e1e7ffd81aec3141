// The capture loop: passes only while enabled and not paused, frames to the
// sink, and a stop that waits for a running pass only.
#include "capture_worker.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class FakeSource : public CapShare {
 public:
  FakeSource() { SetTargetSize(4, 2); }
  void Init(HINSTANCE) override {}
  void Uninit() override {}
  void Set(const HWND*, const RECT*, const RECT*, const std::vector<int32_t>*) override {}
  void Update(const RECT*, const RECT*, const std::vector<int32_t>*) override {}
  void Capture() override {
    ++captures;
    Sleep(pass_ms);
    current_output_ = frame_;
  }
  std::atomic<int> captures{0};
  DWORD pass_ms = 0;

 private:
  uint8_t frame_[4 * 2 * 4] = {};
};

class CountingSink : public CapShare::INotify {
 public:
  bool OnFrame(const uint8_t*, int width, int height) override {
    if (width == 4 && height == 2) ++frames;
    return false;
  }
  std::atomic<int> frames{0};
};

class CaptureWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    worker_.Start(GetModuleHandleW(nullptr));
    worker_.sink = &sink_;
    worker_.current_source = &source_;
  }
  FakeSource source_;
  CountingSink sink_;
  CaptureWorker worker_;
};

TEST_F(CaptureWorkerTest, PassesRunOnlyWhileEnabledAndNotPaused) {
  Sleep(350);
  EXPECT_EQ(source_.captures, 0);

  worker_.enabled = true;
  Sleep(550);
  EXPECT_GE(source_.captures, 3);
  EXPECT_LE(source_.captures, 6);
  EXPECT_EQ(sink_.frames, source_.captures);

  worker_.paused = true;
  Sleep(150);
  const int paused_at = source_.captures;
  Sleep(350);
  EXPECT_EQ(source_.captures, paused_at);
}

TEST_F(CaptureWorkerTest, StopLetsARunningPassFinishAndEndsAtOnce) {
  source_.pass_ms = 400;
  worker_.enabled = true;
  while (source_.captures == 0) Sleep(10);
  const ULONGLONG begin = GetTickCount64();
  worker_.Stop();
  const ULONGLONG took = GetTickCount64() - begin;
  EXPECT_LT(took, 1000u);
  EXPECT_EQ(source_.captures, 1);
  EXPECT_FALSE(worker_.thread);
  worker_.Stop();  // twice is harmless
}

}  // namespace

// The window source copying a real solid-colour window under Xvfb.
#include "wnd_cap_share.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "capture_sources.h"

namespace {

constexpr COLORREF kColour = RGB(0x20, 0x40, 0x80);  // BGRA bytes 80 40 20

void Pump() {
  MSG msg;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
}

uint32_t PixelAt(const uint8_t* image, int width, int x, int y) {
  uint32_t pixel;
  std::memcpy(&pixel, image + (static_cast<size_t>(y) * width + x) * 4, 4);
  return pixel & 0xFFFFFF;
}

class WndCapShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCursorPos(1270, 790);  // away from the window: no cursor in the copy
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hbrBackground = CreateSolidBrush(kColour);
    window_class.lpszClassName = L"share_wnd_cap_test";
    RegisterClassW(&window_class);
    window_ = CreateWindowExW(WS_EX_TOPMOST, L"share_wnd_cap_test", L"shared",
                              WS_POPUP | WS_VISIBLE, 20, 610, 320, 180, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(window_);
    UpdateWindow(window_);
    Pump();
    source_.SetTargetSize(320, 180);
    source_.SetOwner(window_);
    const RECT clip = {};
    source_.Set(&window_, nullptr, &clip, nullptr);
  }
  void TearDown() override { DestroyWindow(window_); }

  void Resize(int width, int height) {
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
  }

  HWND window_ = nullptr;
  CWndCapShare& source_ = WindowSource();
};

TEST_F(WndCapShareTest, CopiesTheWindowAndFollowsItsSize) {
  source_.Capture();
  ASSERT_TRUE(source_.CurrentOutput());
  EXPECT_EQ(source_.SourceWidth(), 320);
  EXPECT_EQ(source_.SourceHeight(), 180);
  EXPECT_EQ(PixelAt(source_.CurrentOutput(), 320, 160, 90), 0x204080u);

  // A resize re-makes the bitmap at the next pass; the frame keeps coming.
  Resize(400, 100);
  source_.Capture();
  EXPECT_EQ(source_.SourceWidth(), 400);
  EXPECT_EQ(source_.SourceHeight(), 100);
  ASSERT_TRUE(source_.CurrentOutput());
  EXPECT_EQ(PixelAt(source_.CurrentOutput(), 320, 160, 90), 0x204080u);
}

TEST_F(WndCapShareTest, ClipMarginsCutTheWindow) {
  const RECT clip = {10, 20, 30, 40};
  source_.Update(nullptr, &clip, nullptr);
  source_.Capture();
  EXPECT_EQ(source_.SourceWidth(), 320 - 10 - 30);
  EXPECT_EQ(source_.SourceHeight(), 180 - 20 - 40);
  EXPECT_TRUE(source_.CurrentOutput());

  // Margins that leave nothing give no frame, not the last one again.
  const RECT all = {160, 0, 160, 0};
  source_.Update(nullptr, &all, nullptr);
  source_.Capture();
  EXPECT_FALSE(source_.CurrentOutput());
  source_.Capture();
  EXPECT_FALSE(source_.CurrentOutput());

  const RECT none = {};
  source_.Update(nullptr, &none, nullptr);
  source_.Capture();
  EXPECT_TRUE(source_.CurrentOutput());
}

}  // namespace

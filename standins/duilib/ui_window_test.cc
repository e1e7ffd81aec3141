#include "ui_window.h"

#include <gtest/gtest.h>

#include "test_frame.h"

namespace {

using duilib_test::Pump;
using duilib_test::TestFrame;

TEST(WindowWnd, CentresOnTheWorkAreaAndEndsWithOneFinalMessage) {
  TestFrame frame;
  ASSERT_TRUE(frame.Open());
  HWND w = frame.GetHWND();
  wchar_t cls[64] = {};
  ::GetClassNameW(w, cls, 64);
  EXPECT_STREQ(cls, L"DuiLibTestFrame");
  EXPECT_EQ(::GetClassLongW(w, GCL_STYLE) & CS_DBLCLKS, static_cast<DWORD>(CS_DBLCLKS));
  EXPECT_EQ(::GetWindowLongW(w, GWL_STYLE) & WS_CAPTION, 0);

  RECT rc, work;
  ::GetWindowRect(w, &rc);
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_LE(std::abs((rc.left + rc.right) / 2 - (work.left + work.right) / 2), 1);
  EXPECT_LE(std::abs((rc.top + rc.bottom) / 2 - (work.top + work.bottom) / 2), 1);
  // The client area is the whole window.
  RECT client;
  ::GetClientRect(w, &client);
  EXPECT_EQ(client.right, rc.right - rc.left);

  frame.Destroy();
  EXPECT_EQ(frame.final_messages, 1);
  EXPECT_EQ(frame.GetHWND(), nullptr);
}

TEST(WindowWnd, MessageLoopEndsOnQuit) {
  ::PostQuitMessage(3);
  DuiLib::CPaintManagerUI::MessageLoop();  // returns instead of hanging
  SUCCEED();
}

}  // namespace

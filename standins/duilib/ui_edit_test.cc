// The edit box and its native child window.
#include "ui_edit.h"

#include <gtest/gtest.h>

#include "test_frame.h"

namespace {

using duilib_test::Pump;
using duilib_test::TestFrame;

std::wstring WindowText(HWND w) {
  wchar_t buf[300] = {};
  ::GetWindowTextW(w, buf, 300);
  return buf;
}

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Open());
    edit = static_cast<DuiLib::CEditUI*>(frame.Find(L"Edit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->NativeWindow(), nullptr);
  }
  void TearDown() override { frame.Destroy(); }
  TestFrame frame;
  DuiLib::CEditUI* edit = nullptr;
};

TEST_F(EditTest, TextRoundTripsThroughTheNativeWindow) {
  EXPECT_EQ(edit->GetText().str(), L"C:\\Program Files\\Lumora\\");
  EXPECT_EQ(WindowText(edit->NativeWindow()), L"C:\\Program Files\\Lumora\\");

  edit->SetText(L"D:\\应用\\Lumora\\");
  EXPECT_EQ(WindowText(edit->NativeWindow()), L"D:\\应用\\Lumora\\");
  EXPECT_EQ(edit->GetText().str(), L"D:\\应用\\Lumora\\");

  // What the user types is what the window code reads.
  frame.events.clear();
  ::SetWindowTextW(edit->NativeWindow(), L"E:\\Apps\\");
  Pump(20);
  EXPECT_EQ(edit->GetText().str(), L"E:\\Apps\\");
  EXPECT_EQ(frame.events, (std::vector<std::wstring>{L"textchanged:Edit"}));
}

TEST_F(EditTest, NativeWindowFollowsPlaceVisibilityAndEnabledState) {
  HWND native = edit->NativeWindow();
  EXPECT_TRUE(::IsWindowVisible(native));
  RECT rc;
  ::GetWindowRect(native, &rc);
  ::MapWindowPoints(nullptr, frame.GetHWND(), reinterpret_cast<POINT*>(&rc), 2);
  EXPECT_EQ(rc.left, 24);  // the control at 20,222,220,262 less its text padding
  EXPECT_EQ(rc.top, 225);
  EXPECT_EQ(rc.right, 216);

  frame.Find(L"Row")->SetVisible(false);
  EXPECT_FALSE(::IsWindowVisible(native));
  frame.Find(L"Row")->SetVisible(true);
  Pump(20);
  EXPECT_TRUE(::IsWindowVisible(native));
  edit->SetVisible(false);
  EXPECT_FALSE(::IsWindowVisible(native));
  edit->SetVisible(true);
  Pump(20);
  EXPECT_TRUE(::IsWindowVisible(native));

  edit->SetEnabled(false);
  EXPECT_FALSE(::IsWindowEnabled(native));
  edit->SetEnabled(true);
  EXPECT_TRUE(::IsWindowEnabled(native));
}

}  // namespace

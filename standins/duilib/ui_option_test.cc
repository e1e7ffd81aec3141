// Clicks on buttons and options through window mouse messages.
#include "ui_option.h"

#include <gtest/gtest.h>

#include "test_frame.h"

namespace {

using duilib_test::TestFrame;
using Events = std::vector<std::wstring>;

class ClickTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame.Open()); }
  void TearDown() override { frame.Destroy(); }
  DuiLib::COptionUI* Opt() { return static_cast<DuiLib::COptionUI*>(frame.Find(L"Opt")); }
  TestFrame frame;
};

TEST_F(ClickTest, OptionSendsClickBeforeItToggles) {
  frame.ClickAt(frame.Center(L"Opt"));
  EXPECT_EQ(frame.events, (Events{L"click:Opt", L"selectchanged:Opt"}));
  // Still unselected when "click" arrives, selected by "selectchanged".
  EXPECT_EQ(frame.selected_at_event, (std::vector<int>{0, 1}));
  EXPECT_TRUE(Opt()->IsSelected());

  frame.events.clear();
  frame.ClickAt(frame.Center(L"Opt"));
  EXPECT_EQ(frame.events, (Events{L"click:Opt", L"selectchanged:Opt"}));
  EXPECT_FALSE(Opt()->IsSelected());
}

TEST_F(ClickTest, SelectedSendsSelectChangedNeverClick) {
  Opt()->Selected(true);
  Opt()->Selected(true);  // no change, no notification
  Opt()->Selected(false, false);
  EXPECT_EQ(frame.events, (Events{L"selectchanged:Opt"}));
  EXPECT_FALSE(Opt()->IsSelected());
}

TEST_F(ClickTest, ButtonClicksOnlyWhenReleasedOverItAndEnabled) {
  POINT inside = frame.Center(L"Btn");
  frame.ClickAt(inside);
  EXPECT_EQ(frame.events, (Events{L"click:Btn"}));

  // Pressed over the button, released elsewhere: no click.
  frame.events.clear();
  ::SendMessageW(frame.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
  ::SendMessageW(frame.GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(100, 120));
  EXPECT_TRUE(frame.events.empty());

  frame.Find(L"Btn")->SetEnabled(false);
  Opt()->SetEnabled(false);
  frame.ClickAt(inside);
  frame.ClickAt(frame.Center(L"Opt"));
  EXPECT_TRUE(frame.events.empty());
  EXPECT_FALSE(Opt()->IsSelected());

  // A hidden button's place belongs to what lies under it.
  frame.Find(L"Btn")->SetEnabled(true);
  frame.Find(L"Row")->SetVisible(false);
  frame.ClickAt(inside);
  EXPECT_TRUE(frame.events.empty());
}

TEST_F(ClickTest, ButtonShowsItsHotImageUnderTheMouse) {
  auto* close = static_cast<DuiLib::CButtonUI*>(frame.Find(L"BtnClose"));
  POINT at = frame.Center(L"BtnClose");
  ::SendMessageW(frame.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  EXPECT_TRUE(close->IsHot());
  ::SendMessageW(frame.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(100, 120));
  EXPECT_FALSE(close->IsHot());
}

}  // namespace

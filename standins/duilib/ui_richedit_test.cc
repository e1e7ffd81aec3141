#include "ui_richedit.h"

#include <gtest/gtest.h>

#include <string>

#include "ui_manager.h"

namespace {

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit = new DuiLib::CRichEditUI;
    edit->SetAttribute(L"vscrollbar", L"true");
    edit->SetAttribute(L"readonly", L"true");
    edit->SetAttribute(L"enabled", L"false");
    edit->SetManager(&pm, nullptr);
    edit->SetPos(RECT{0, 0, 200, 100});
    std::wstring text;
    for (int i = 0; i < 40; ++i) text += L"第" + std::to_wstring(i) + L"条 licence line\r\n";
    edit->SetText(text.c_str());
  }
  void TearDown() override { delete edit; }
  void Mouse(int type, POINT pt, WPARAM wParam = 0) {
    DuiLib::TEventUI e;
    e.Type = type;
    e.ptMouse = pt;
    e.wParam = wParam;
    edit->DoEvent(e);
  }

  DuiLib::CPaintManagerUI pm;
  DuiLib::CRichEditUI* edit = nullptr;
};

TEST_F(RichEditTest, LongTextScrollsWithWheelAndBarWhileDisabled) {
  EXPECT_TRUE(edit->IsReadOnly());
  EXPECT_FALSE(edit->IsEnabled());
  int range = edit->GetScrollRange().cy;
  ASSERT_GT(range, 400);
  EXPECT_EQ(edit->GetScrollPos().cy, 0);

  Mouse(DuiLib::UIEVENT_SCROLLWHEEL, POINT{50, 50}, MAKEWPARAM(0, -WHEEL_DELTA));
  int after_wheel = edit->GetScrollPos().cy;
  EXPECT_GT(after_wheel, 0);

  // A click on the track below the thumb pages down, above it pages up.
  Mouse(DuiLib::UIEVENT_BUTTONDOWN, POINT{195, 98});
  Mouse(DuiLib::UIEVENT_BUTTONUP, POINT{195, 98});
  EXPECT_GT(edit->GetScrollPos().cy, after_wheel);
  Mouse(DuiLib::UIEVENT_BUTTONDOWN, POINT{195, 1});
  Mouse(DuiLib::UIEVENT_BUTTONUP, POINT{195, 1});
  EXPECT_EQ(edit->GetScrollPos().cy, after_wheel);

  // Dragging the thumb to the bottom reaches the end, never past it.
  edit->HomeUp();
  Mouse(DuiLib::UIEVENT_BUTTONDOWN, POINT{195, 2});
  Mouse(DuiLib::UIEVENT_MOUSEMOVE, POINT{195, 500});
  Mouse(DuiLib::UIEVENT_BUTTONUP, POINT{195, 500});
  EXPECT_EQ(edit->GetScrollPos().cy, range);
  edit->LineDown();
  EXPECT_EQ(edit->GetScrollPos().cy, range);
}

TEST_F(RichEditTest, NewTextStartsAtTheTopAndShortTextDoesNotScroll) {
  edit->EndDown();
  edit->SetText(L"short");
  EXPECT_EQ(edit->GetScrollPos().cy, 0);
  EXPECT_EQ(edit->GetScrollRange().cy, 0);
  edit->PageDown();
  EXPECT_EQ(edit->GetScrollPos().cy, 0);
}

}  // namespace

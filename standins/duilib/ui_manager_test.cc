// The paint manager over a real window: skin size and limits, layout,
// lookups by name and point, the caption band, and what it paints.
#include "ui_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "png_file.h"
#include "program_dir.h"
#include "test_frame.h"

namespace {

using duilib_test::Pump;
using duilib_test::TestFrame;

// Runs first: nothing has set the instance yet.
TEST(ManagerNoWindow, InstanceIsNullUntilSetAndBadZipsAreRefused) {
  EXPECT_EQ(DuiLib::CPaintManagerUI::GetInstance(), nullptr);
  EXPECT_EQ(DuiLib::CPaintManagerUI::GetResourceDll(), nullptr);
  char junk[64] = "not a zip";
  EXPECT_FALSE(DuiLib::CPaintManagerUI::SetResourceZip(junk, sizeof(junk)));
  EXPECT_FALSE(DuiLib::CPaintManagerUI::SetResourceZip(nullptr, 0));
  DuiLib::CDialogBuilder builder;
  EXPECT_EQ(builder.Create(L"Skin.xml"), nullptr);  // no archive: no skin

  HINSTANCE self = ::GetModuleHandleW(nullptr);
  DuiLib::CPaintManagerUI::SetInstance(self);
  EXPECT_EQ(DuiLib::CPaintManagerUI::GetInstance(), self);
  EXPECT_EQ(DuiLib::CPaintManagerUI::GetResourceDll(), self);
}

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame.Open()); }
  void TearDown() override { frame.Destroy(); }
  RECT PosOf(const wchar_t* name) {
    frame.pm().UpdateLayout();
    auto* c = frame.Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? c->GetPos() : RECT{-1, -1, -1, -1};
  }
  TestFrame frame;
};

std::wstring Str(const RECT& r) {
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
         std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
}

TEST_F(ManagerTest, SkinSetsSizeMinimumAndCaption) {
  RECT window;
  ::GetWindowRect(frame.GetHWND(), &window);
  EXPECT_EQ(window.right - window.left, 480);
  EXPECT_EQ(window.bottom - window.top, 360);

  MINMAXINFO info{};
  ::SendMessageW(frame.GetHWND(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 480);
  EXPECT_EQ(info.ptMinTrackSize.y, 360);

  EXPECT_EQ(Str(frame.pm().GetCaptionRect()), L"0,0,0,51");
  EXPECT_TRUE(frame.pm().IsBackgroundTransparent());
}

TEST_F(ManagerTest, FindsControlsByNameWithTheirClasses) {
  struct {
    const wchar_t* name;
    const wchar_t* cls;
  } cases[] = {
      {L"Root", L"VerticalLayoutUI"}, {L"Caption", L"HorizontalLayoutUI"},
      {L"Title", L"LabelUI"},         {L"CaptionText", L"TextUI"},
      {L"CaptionOpt", L"OptionUI"},   {L"BtnClose", L"ButtonUI"},
      {L"Spacer", L"ControlUI"},      {L"Edit", L"EditUI"},
      {L"Progress", L"ProgressUI"},   {L"Licence", L"RichEditUI"},
      {L"FromCallback", L"LabelUI"},  {L"HiddenBtn", L"ButtonUI"},
  };
  for (const auto& c : cases) {
    auto* control = frame.Find(c.name);
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_STREQ(control->GetClass(), c.cls) << c.name;
  }
  EXPECT_EQ(frame.Find(L"NoSuchControl"), nullptr);
  EXPECT_EQ(frame.Find(L""), nullptr);
  EXPECT_EQ(frame.Find(L"Title")->GetText(), L"安装程序");
}

TEST_F(ManagerTest, LayoutsPlaceChildrenAsTheSkinSays) {
  struct {
    const wchar_t* name;
    const wchar_t* rect;
  } cases[] = {
      {L"Root", L"0,0,480,360"},
      {L"Caption", L"0,0,480,51"},
      // inset 10, child padding 5: fixed widths first, the spacer takes the rest
      {L"Title", L"10,0,160,51"},
      {L"Spacer", L"165,0,335,51"},
      {L"CaptionText", L"340,0,400,51"},
      {L"CaptionOpt", L"405,10,435,41"},
      {L"BtnClose", L"440,10,470,40"},
      {L"Body", L"0,51,480,360"},
      // inset 20,10; child padding 8; 107 spare pixels shared by two
      {L"Fixed", L"20,61,460,91"},
      {L"Auto1", L"20,99,460,152"},
      {L"Auto2", L"20,160,460,214"},
      {L"Row", L"20,222,460,262"},
      {L"Edit", L"20,222,220,262"},
      {L"Opt", L"220,222,320,262"},
      {L"Btn", L"320,222,460,262"},
      {L"Progress", L"20,270,460,282"},
      {L"Licence", L"20,290,460,350"},
      {L"Float", L"400,300,470,350"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(PosOf(c.name)), c.rect) << c.name;
}

TEST_F(ManagerTest, HiddenControlsLeaveTheirSpaceToTheOthers) {
  frame.Find(L"Fixed")->SetVisible(false);
  EXPECT_EQ(Str(PosOf(L"Auto1")), L"20,61,460,133");
  EXPECT_EQ(Str(PosOf(L"Auto2")), L"20,141,460,214");
  frame.Find(L"Fixed")->SetVisible(true);
  EXPECT_EQ(Str(PosOf(L"Auto1")), L"20,99,460,152");
  // Hiding a container hides what it holds.
  frame.Find(L"Row")->SetVisible(false);
  EXPECT_TRUE(frame.Find(L"Opt")->IsVisible());
  EXPECT_FALSE(frame.Find(L"Opt")->IsShown());
}

TEST_F(ManagerTest, FindsTheDeepestShownControlAtAPoint) {
  struct {
    POINT pt;
    const wchar_t* name;
  } cases[] = {
      {{50, 20}, L"Title"},      {{250, 20}, L"Spacer"},    {{420, 20}, L"CaptionOpt"},
      {{455, 45}, L"Caption"},   {{5, 20}, L"Caption"},     {{400, 240}, L"Btn"},
      {{435, 325}, L"Float"},    {{100, 320}, L"Licence"},  {{10, 200}, L"Body"},
  };
  for (const auto& c : cases) {
    auto* hit = frame.pm().FindControl(c.pt);
    ASSERT_NE(hit, nullptr) << c.name;
    EXPECT_EQ(hit->GetName().str(), c.name) << c.pt.x << "," << c.pt.y;
  }
  EXPECT_EQ(frame.pm().FindControl(POINT{600, 20}), nullptr);
  frame.Find(L"Float")->SetVisible(false);
  EXPECT_EQ(frame.pm().FindControl(POINT{435, 325})->GetName().str(), L"Licence");
}

TEST_F(ManagerTest, CaptionBandDragsExceptOverButtonsOptionsAndTexts) {
  struct {
    POINT pt;
    LRESULT hit;
  } cases[] = {
      {{50, 20}, HTCAPTION},   // label
      {{250, 20}, HTCAPTION},  // plain control
      {{5, 20}, HTCAPTION},    // the caption layout itself
      {{455, 45}, HTCAPTION},  // below the close button
      {{370, 20}, HTCLIENT},   // text
      {{420, 20}, HTCLIENT},   // option
      {{455, 20}, HTCLIENT},   // button
      {{250, 50}, HTCAPTION},  // last row of the band
      {{250, 51}, HTCLIENT},   // first row below it
      {{250, 200}, HTCLIENT},
  };
  for (const auto& c : cases) {
    POINT screen = c.pt;
    ::ClientToScreen(frame.GetHWND(), &screen);
    LRESULT hit = ::SendMessageW(frame.GetHWND(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(hit, c.hit) << c.pt.x << "," << c.pt.y;
  }
}

// Paints the window's control tree into a bitmap as its WM_PAINT does (a grab
// of the shared screen would also catch other tests' windows), saves it beside
// the test program and checks the colours the skin asks for.
TEST_F(ManagerTest, PaintsColoursImagesAndProgress) {
  static_cast<DuiLib::CProgressUI*>(frame.Find(L"Progress"))->SetValue(50);
  ::UpdateWindow(frame.GetHWND());
  Pump(300);

  RECT client;
  ::GetClientRect(frame.GetHWND(), &client);
  int cx = client.right, cy = client.bottom;
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP shot = ::CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ old = ::SelectObject(mem, shot);
  ASSERT_NE(frame.pm().GetRoot(), nullptr);
  frame.pm().GetRoot()->DoPaint(mem, client);
  ::SelectObject(mem, old);

  EXPECT_TRUE(lumora_test::SaveBitmapPng(shot, lumora_test::BesideProgram(L"duilib_window.png")));

  ::SelectObject(mem, shot);
  struct {
    POINT pt;
    COLORREF color;
    const char* what;
  } cases[] = {
      {{250, 5}, RGB(0x20, 0x60, 0xC0), "caption background"},
      {{455, 25}, RGB(255, 0, 0), "close button normal image"},
      {{420, 25}, RGB(255, 0, 0), "option normal image"},
      {{100, 120}, RGB(0, 255, 255), "Auto1 background"},
      {{100, 180}, RGB(255, 0, 255), "Auto2 background"},
      {{325, 242}, RGB(255, 0, 255), "button image, left half of the sprite"},
      {{455, 242}, RGB(255, 0, 255), "button image stretched"},
      {{435, 325}, RGB(0, 0, 255), "float background image"},
      {{100, 276}, RGB(0, 192, 0), "progress done part"},
      {{400, 276}, RGB(0xCC, 0xCC, 0xCC), "progress rest"},
      {{10, 300}, RGB(0xF0, 0xF0, 0xF0), "root background"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(::GetPixel(mem, c.pt.x, c.pt.y), c.color) << c.what;
  }
  ::SelectObject(mem, old);
  ::DeleteObject(shot);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
}

}  // namespace

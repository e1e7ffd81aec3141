#include "ui_attributes.h"

#include <gtest/gtest.h>

namespace {

using DuiLib::ParseAlign;
using DuiLib::ParseColor;
using DuiLib::ParseImageSpec;
using DuiLib::ParseRect;

TEST(Attributes, Colours) {
  struct {
    const wchar_t* text;
    DWORD argb;
  } cases[] = {
      {L"#FF2060C0", 0xFF2060C0}, {L"#2060C0", 0xFF2060C0}, {L"0x80112233", 0x80112233},
      {L"#00000000", 0},          {L"2060C0", 0},           {L"#12345", 0},
      {L"#GG0000", 0},            {L"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseColor(c.text), c.argb) << c.text;
}

TEST(Attributes, RectanglesReadMissingPartsAsZero) {
  RECT r = ParseRect(L"0,0,0,51");
  EXPECT_EQ(r.bottom, 51);
  r = ParseRect(L"400, 300,470,350");
  EXPECT_EQ(r.left, 400);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right, 470);
  r = ParseRect(L"5,6");
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(ParseRect(L"junk").left, 0);
}

TEST(Attributes, ImageReferences) {
  auto bare = ParseImageSpec(L"bg_install.png");
  EXPECT_EQ(bare.file, L"bg_install.png");
  EXPECT_FALSE(bare.has_source);

  auto parts = ParseImageSpec(L"file='btn.png' source='0,0,10,20' dest='1,2,3,4'");
  EXPECT_EQ(parts.file, L"btn.png");
  ASSERT_TRUE(parts.has_source);
  EXPECT_EQ(parts.source.bottom, 20);
  ASSERT_TRUE(parts.has_dest);
  EXPECT_EQ(parts.dest.left, 1);

  auto unterminated = ParseImageSpec(L"file='btn.png");
  EXPECT_TRUE(unterminated.file.empty());
}

TEST(Attributes, AlignKeepsTheOtherAxis) {
  const UINT base = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  EXPECT_EQ(ParseAlign(L"center", base), UINT{DT_CENTER | DT_VCENTER | DT_SINGLELINE});
  EXPECT_EQ(ParseAlign(L"vcenter", DT_RIGHT | DT_TOP), UINT{DT_RIGHT | DT_VCENTER});
  EXPECT_EQ(ParseAlign(L"right,bottom", base), UINT{DT_RIGHT | DT_BOTTOM | DT_SINGLELINE});
}

}  // namespace

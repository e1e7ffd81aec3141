#include "ui_progress.h"

#include <gtest/gtest.h>

namespace {

TEST(Progress, IgnoresValuesOutsideItsRange) {
  DuiLib::CProgressUI bar;
  bar.SetAttribute(L"min", L"0");
  bar.SetAttribute(L"max", L"100");
  bar.SetAttribute(L"value", L"0");
  // A counter doubling from 1 stops on the bar at 64: 128 is out of range.
  std::vector<int> shown;
  for (int counter = 1; counter <= 256; counter *= 2) {
    bar.SetValue(counter);
    shown.push_back(bar.GetValue());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 64, 64}));
  bar.SetValue(-1);
  EXPECT_EQ(bar.GetValue(), 64);
  bar.SetValue(100);
  EXPECT_EQ(bar.GetValue(), 100);
  bar.SetValue(0);
  EXPECT_EQ(bar.GetValue(), 0);

  int dumped = -1;
  EXPECT_TRUE(bar.GetValueState(&dumped));
  EXPECT_EQ(dumped, 0);
}

TEST(Progress, NarrowedRangePullsTheValueIn) {
  DuiLib::CProgressUI bar;
  bar.SetValue(80);
  bar.SetMaxValue(50);
  EXPECT_EQ(bar.GetValue(), 50);
  bar.SetMinValue(60);
  EXPECT_EQ(bar.GetValue(), 60);
}

}  // namespace

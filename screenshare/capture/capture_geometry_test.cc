// Source rectangle, DPI factor and host size of the screen source.
#include "capture_geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace capture_geometry;

MONITORINFO Monitor(RECT monitor, RECT work) {
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  info.rcMonitor = monitor;
  info.rcWork = work;
  return info;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CaptureGeometry, SourceRectangle) {
  const MONITORINFO wide = Monitor({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
  const MONITORINFO second = Monitor({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040});
  struct Case {
    const char* name;
    RECT capture, screen;
    const MONITORINFO* monitor;
    RECT want;
  } cases[] = {
      {"empty capture: the work area", {5, 5, 5, 9}, {0, 0, 1280, 720}, &wide, {0, 0, 1920, 1040}},
      {"mapped with f = 1.5", {100, 50, 500, 350}, {0, 0, 1280, 720}, &wide, {150, 75, 750, 525}},
      {"mapped on a second monitor", {2020, 50, 2420, 350}, {0, 0, 1280, 720}, &second,
       {2070, 75, 2670, 525}},
      {"screen of zero width: unmapped", {100, 50, 500, 350}, {0, 0, 0, 720}, &wide,
       {100, 50, 500, 350}},
      {"screen of zero height: unmapped", {100, 50, 500, 350}, {0, 0, 1280, 0}, &wide,
       {100, 50, 500, 350}},
  };
  for (const Case& c : cases) {
    const RECT got = SourceRect(c.capture, c.screen, *c.monitor);
    EXPECT_TRUE(Same(got, c.want)) << c.name << ": " << got.left << "," << got.top << ","
                                   << got.right << "," << got.bottom;
  }
}

TEST(CaptureGeometry, DpiFactorFollowsTheScreenWidth) {
  EXPECT_DOUBLE_EQ(DpiFactor(1920, {0, 0, 1280, 720}), 1.5);
  EXPECT_DOUBLE_EQ(DpiFactor(1920, {0, 0, 1280, 0}), 1.5);
  EXPECT_DOUBLE_EQ(DpiFactor(1920, {0, 0, 0, 720}), 1.0);
  EXPECT_DOUBLE_EQ(DpiFactor(1920, {10, 0, 5, 720}), 1.0);
}

TEST(CaptureGeometry, HostSizeUsesTheWidthRatio) {
  struct Case {
    int w, h;
    LONG cx, cy;
  } cases[] = {
      {800, 600, 800, 600},     // fits
      {2560, 1000, 1280, 500},  // wider: halved on both axes
      {1000, 1000, 1280, 1280},  // only taller: enlarged by the width ratio
  };
  for (const Case& c : cases) {
    const SIZE got = HostSize(c.w, c.h, 1280, 800);
    EXPECT_EQ(got.cx, c.cx) << c.w << "x" << c.h;
    EXPECT_EQ(got.cy, c.cy) << c.w << "x" << c.h;
  }
}

}  // namespace

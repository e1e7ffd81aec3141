// The encoder size and profile chosen for a shared rectangle.
#include "video_profile_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoProfileChoice, ByTheRectanglesProportions) {
  struct Case {
    const char* name;
    RECT rect;
    int mode;
    VideoProfileChoice want;
  } cases[] = {
      {"ratio 175, narrow", {0, 0, 700, 400}, 1, {false, 640, 360, 4}},
      {"ratio 233, wide", {0, 0, 1400, 600}, 1, {false, 848, 480, 8}},
      {"ratio exactly 140", {0, 0, 700, 500}, 1, {false, 640, 480, 6}},
      {"empty, screen", {5, 5, 5, 5}, 1, {false, 1280, 720, 11}},
      {"empty, window", {0, 0, 0, 0}, 2, {true, 0, 0, 0}},
      {"no height, positive width", {0, 0, 300, 0}, 2, {false, 640, 360, 4}},
      {"no height, negative width", {300, 0, 0, 0}, 1, {false, 640, 480, 6}},
      {"no width, negative height", {0, 10, 0, 0}, 1, {false, 640, 480, 6}},
  };
  for (const Case& c : cases) {
    const VideoProfileChoice got = ChooseVideoProfileFor(c.rect, c.mode);
    EXPECT_EQ(got.keep, c.want.keep) << c.name;
    if (c.want.keep) continue;
    EXPECT_EQ(got.width, c.want.width) << c.name;
    EXPECT_EQ(got.height, c.want.height) << c.name;
    EXPECT_EQ(got.profile, c.want.profile) << c.name;
  }
}

}  // namespace

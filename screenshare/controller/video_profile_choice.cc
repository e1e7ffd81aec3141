#include "video_profile_choice.h"

VideoProfileChoice ChooseVideoProfileFor(const RECT& rect, int mode) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w == 0 && h == 0) {
    if (mode == 1) return {false, 1280, 720, 11};
    return {true, 0, 0, 0};
  }
  // h = 0 gives an infinite ratio (or no number at all for w = 0).
  const double ratio = static_cast<double>(w) / static_cast<double>(h) * 100.0;
  if (ratio > 140.0) {
    return w < 800 ? VideoProfileChoice{false, 640, 360, 4} : VideoProfileChoice{false, 848, 480, 8};
  }
  return {false, 640, 480, 6};
}

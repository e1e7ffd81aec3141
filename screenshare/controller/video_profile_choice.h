// The encoder size and video profile for a shared rectangle.
#pragma once

#include <windows.h>

struct VideoProfileChoice {
  bool keep;  // leave target size and profile as they are
  int width;
  int height;
  int profile;
};

// mode: 1 screen, 2 window.
VideoProfileChoice ChooseVideoProfileFor(const RECT& rect, int mode);

// The "Magnifier" window class: per-window settings and the paint that feeds
// the image callback.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "magnification_api.h"

namespace mag_standin {

struct MagnifierState {
  RECT source = {};
  MAGTRANSFORM transform = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  MagImageScalingCallback callback = nullptr;
  DWORD filter_mode = MW_FILTERMODE_EXCLUDE;
  std::vector<HWND> filter;
};

// Registers the class globally for the whole process; true when it is
// registered afterwards.
bool RegisterMagnifierClass();
void UnregisterMagnifierClass();

// Guards every MagnifierState.
std::mutex& StateLock();

// The settings of a magnifier window of this process, or null.
MagnifierState* StateOf(HWND hwnd);

// A window handle as the record file writes it (decimal).
std::string HandleText(HWND hwnd);

}  // namespace mag_standin

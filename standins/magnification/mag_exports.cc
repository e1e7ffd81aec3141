// The six exported functions.
#include <stdio.h>

#include "mag_controls.h"
#include "magnification_api.h"
#include "magnifier_window.h"

using mag_standin::HandleText;
using mag_standin::MagnifierState;
using mag_standin::Record;
using mag_standin::StateLock;
using mag_standin::StateOf;

namespace {

BOOL Answer(const std::string& call, BOOL result) {
  Record(call + " -> " + std::to_string(result));
  return result;
}

BOOL NotAMagnifier(const std::string& call) {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return Answer(call, FALSE);
}

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

std::string MatrixText(const MAGTRANSFORM& transform) {
  std::string text;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      char number[32];
      _snprintf(number, sizeof(number) - 1, "%g", transform.v[row][column]);
      number[sizeof(number) - 1] = '\0';
      text += number;
      text += column < 2 ? "," : (row < 2 ? ";" : "");
    }
  }
  return text;
}

}  // namespace

extern "C" BOOL WINAPI MagInitialize(void) {
  return Answer("MagInitialize", mag_standin::RegisterMagnifierClass());
}

extern "C" BOOL WINAPI MagUninitialize(void) {
  mag_standin::UnregisterMagnifierClass();
  return Answer("MagUninitialize", TRUE);
}

extern "C" BOOL WINAPI MagSetWindowSource(HWND hwnd, RECT rect) {
  const std::string call = "MagSetWindowSource hwnd=" + HandleText(hwnd) + " rect=" + RectText(rect);
  std::lock_guard<std::mutex> hold(StateLock());
  MagnifierState* state = StateOf(hwnd);
  if (!state) return NotAMagnifier(call);
  state->source = rect;
  return Answer(call, TRUE);
}

extern "C" BOOL WINAPI MagSetWindowTransform(HWND hwnd, PMAGTRANSFORM transform) {
  std::string call = "MagSetWindowTransform hwnd=" + HandleText(hwnd);
  if (!transform) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return Answer(call + " matrix=null", FALSE);
  }
  call += " matrix=" + MatrixText(*transform);
  std::lock_guard<std::mutex> hold(StateLock());
  MagnifierState* state = StateOf(hwnd);
  if (!state) return NotAMagnifier(call);
  state->transform = *transform;
  return Answer(call, TRUE);
}

extern "C" BOOL WINAPI MagSetWindowFilterList(HWND hwnd, DWORD mode, int count, HWND* list) {
  std::string call = "MagSetWindowFilterList hwnd=" + HandleText(hwnd) +
                     " mode=" + std::to_string(mode) + " count=" + std::to_string(count) +
                     " list=";
  if (count > 0 && list) {
    for (int i = 0; i < count; ++i) call += (i ? "," : "") + HandleText(list[i]);
  } else if (count > 0) {
    call += "null";
  }
  if (count < 0 || (count > 0 && !list) ||
      (mode != MW_FILTERMODE_EXCLUDE && mode != MW_FILTERMODE_INCLUDE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return Answer(call, FALSE);
  }
  if (mag_standin::ShouldFailFilterCall()) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return Answer(call, FALSE);
  }
  std::lock_guard<std::mutex> hold(StateLock());
  MagnifierState* state = StateOf(hwnd);
  if (!state) return NotAMagnifier(call);
  state->filter_mode = mode;
  state->filter.assign(list, list + count);
  return Answer(call, TRUE);
}

extern "C" BOOL WINAPI MagSetImageScalingCallback(HWND hwnd, MagImageScalingCallback callback) {
  const std::string call = "MagSetImageScalingCallback hwnd=" + HandleText(hwnd) +
                           " callback=" + (callback ? "set" : "null");
  std::lock_guard<std::mutex> hold(StateLock());
  MagnifierState* state = StateOf(hwnd);
  if (!state) return NotAMagnifier(call);
  state->callback = callback;
  return Answer(call, TRUE);
}

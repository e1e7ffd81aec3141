// The test build's GDI calls of the window source: the shipped calls, or a
// failure the test chose.
#include "capture_gdi_testseam.h"

#include <atomic>

#include "capture_gdi.h"

namespace {
std::atomic<capture_testseam::Failure> g_failure{capture_testseam::Failure::kNone};
}  // namespace

void capture_testseam::FailFromNowOn(Failure failure) { g_failure = failure; }

HDC GetBitmapWindowDC(HWND window) {
  if (g_failure == capture_testseam::Failure::kWindowDC) return nullptr;
  return GetDC(window);
}

HDC CreateCaptureMemoryDC(HDC dc) {
  if (g_failure == capture_testseam::Failure::kMemoryDC) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return CreateCompatibleDC(dc);
}

HBITMAP CreateCaptureBitmap(HDC dc, int width, int height) {
  if (g_failure == capture_testseam::Failure::kBitmap) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return CreateCompatibleBitmap(dc, width, height);
}

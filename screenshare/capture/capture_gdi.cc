#include "capture_gdi.h"

HDC GetBitmapWindowDC(HWND window) { return GetDC(window); }

HDC CreateCaptureMemoryDC(HDC dc) { return CreateCompatibleDC(dc); }

HBITMAP CreateCaptureBitmap(HDC dc, int width, int height) {
  return CreateCompatibleBitmap(dc, width, height);
}

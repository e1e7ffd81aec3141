#include "capture_gdi.h"

HDC GetBitmapWindowDC(HWND window) { return GetDC(window); }

HBITMAP CreateCaptureBitmap(HDC dc, int width, int height) {
  return CreateCompatibleBitmap(dc, width, height);
}

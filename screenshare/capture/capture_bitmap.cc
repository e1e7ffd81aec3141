#include "capture_bitmap.h"

#include "capture_gdi.h"

bool CaptureBitmap::Make(HDC dc, int new_width, int new_height) {
  if (!dc || new_width <= 0 || new_height <= 0) return false;
  if (memory_dc && width == new_width && height == new_height) return false;
  Release();
  memory_dc = CreateCaptureMemoryDC(dc);
  bitmap = CreateCaptureBitmap(dc, new_width, new_height);
  if (!memory_dc || !bitmap) {
    // Half a bitmap would be read without ever being drawn.
    Release();
    return false;
  }
  width = new_width;
  height = new_height;
  previous = SelectObject(memory_dc, bitmap);
  return true;
}

void CaptureBitmap::Release() {
  if (memory_dc && previous) SelectObject(memory_dc, previous);
  if (memory_dc) DeleteDC(memory_dc);
  if (bitmap) DeleteObject(bitmap);
  memory_dc = nullptr;
  bitmap = nullptr;
  previous = nullptr;
  width = 0;
  height = 0;
}

// A memory device context with a bitmap compatible with a window's context.
#pragma once

#include <windows.h>

struct CaptureBitmap {
  int width = 0;
  int height = 0;
  HDC memory_dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;

  // A new bitmap of width x height compatible with `dc`, selected into a new
  // memory context. False, nothing done, for a null context, a size not
  // positive, or a bitmap of this size already; false, the old one released,
  // when the context or the bitmap cannot be made.
  bool Make(HDC dc, int new_width, int new_height);
  void Release();
};

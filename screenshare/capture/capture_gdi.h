// The GDI calls through which the window source makes its bitmap. Their own
// file, so that the test build links a seam in its place.
#pragma once

#include <windows.h>

// The window's device context that a new bitmap is made compatible with.
HDC GetBitmapWindowDC(HWND window);
HDC CreateCaptureMemoryDC(HDC dc);
HBITMAP CreateCaptureBitmap(HDC dc, int width, int height);

// Pictures saved as PNG files through GDI+.
#pragma once

#include <windows.h>

#include <string>

namespace lumora_test {

// A GDI bitmap (not selected into a device context).
bool SaveBitmapPng(HBITMAP bitmap, const std::wstring& path);
// Top-down 32-bit pixels (BGRX), `width` to a row.
bool SavePixelsPng(int width, int height, const void* pixels, const std::wstring& path);

}  // namespace lumora_test

// Drawing helpers of the controls: colours, images and text.
#pragma once

#include <windows.h>

#include <string>

#include "ui_attributes.h"

namespace DuiLib {

// Starts GDI+ once for the process.
void EnsureGdiplus();

// An ARGB colour; alpha 0 draws nothing.
void FillColor(HDC dc, const RECT& rc, DWORD argb);
void FrameColor(HDC dc, const RECT& rc, DWORD argb, int size);
// An image of the skin inside the control's rectangle; false when missing.
bool DrawImageSpec(HDC dc, const RECT& control, const ImageSpec& ref);
void DrawTextIn(HDC dc, const RECT& rc, const std::wstring& text, HFONT font, DWORD argb,
                UINT flags);
inline COLORREF ToColorRef(DWORD argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace DuiLib

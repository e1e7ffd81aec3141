#include "ui_render.h"

#include <mutex>

#include "gdiplus_include.h"
#include "ui_resources.h"

namespace DuiLib {

void EnsureGdiplus() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Never shut down: images live until the process ends.
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
  });
}

void FillColor(HDC dc, const RECT& rc, DWORD argb) {
  BYTE alpha = static_cast<BYTE>(argb >> 24);
  if (alpha == 0 || rc.right <= rc.left || rc.bottom <= rc.top) return;
  if (alpha == 0xFF) {
    HBRUSH brush = ::CreateSolidBrush(ToColorRef(argb));
    ::FillRect(dc, &rc, brush);
    ::DeleteObject(brush);
    return;
  }
  EnsureGdiplus();
  Gdiplus::Graphics g(dc);
  Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
  g.FillRectangle(&brush, static_cast<INT>(rc.left), static_cast<INT>(rc.top),
                  static_cast<INT>(rc.right - rc.left), static_cast<INT>(rc.bottom - rc.top));
}

void FrameColor(HDC dc, const RECT& rc, DWORD argb, int size) {
  if ((argb >> 24) == 0 || size <= 0) return;
  RECT edges[4] = {{rc.left, rc.top, rc.right, rc.top + size},
                   {rc.left, rc.bottom - size, rc.right, rc.bottom},
                   {rc.left, rc.top, rc.left + size, rc.bottom},
                   {rc.right - size, rc.top, rc.right, rc.bottom}};
  for (const auto& e : edges) FillColor(dc, e, argb);
}

bool DrawImageSpec(HDC dc, const RECT& control, const ImageSpec& ref) {
  Gdiplus::Bitmap* image = resources::GetImage(ref.file);
  if (!image) return false;
  RECT dest = control;
  if (ref.has_dest) {
    dest = RECT{control.left + ref.dest.left, control.top + ref.dest.top,
                control.left + ref.dest.right, control.top + ref.dest.bottom};
  }
  RECT src{0, 0, static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
  if (ref.has_source) src = ref.source;
  Gdiplus::Graphics g(dc);
  g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  Gdiplus::Rect to(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
  g.DrawImage(image, to, src.left, src.top, src.right - src.left, src.bottom - src.top,
              Gdiplus::UnitPixel);
  return true;
}

void DrawTextIn(HDC dc, const RECT& rc, const std::wstring& text, HFONT font, DWORD argb,
                UINT flags) {
  if (text.empty()) return;
  HGDIOBJ old = ::SelectObject(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ToColorRef(argb));
  RECT r = rc;
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags | DT_NOPREFIX);
  ::SelectObject(dc, old);
}

}  // namespace DuiLib

#include "wnd_cap_share.h"

#include "aligned_buffer.h"
#include "capture_gdi.h"
#include "capture_geometry.h"
#include "log.h"

using capture_geometry::Height;
using capture_geometry::Width;

CWndCapShare::~CWndCapShare() {
  bitmap_.Release();
  FreePixels();
  ReleaseWindowDC();
}

void CWndCapShare::ReleaseWindowDC() {
  if (window_dc_) ReleaseDC(window_, window_dc_);
  window_dc_ = nullptr;
}

void CWndCapShare::FreePixels() {
  NSGRA::AlignedFree(pixels_);
  pixels_ = nullptr;
}

void CWndCapShare::Set(const HWND* owner, const RECT*, const RECT* clip,
                       const std::vector<int32_t>*) {
  if (owner) {
    owner_ = *owner;
    if (owner_ != window_) ForgetWindow();
    if (owner_ != window_ || !window_dc_) {
      ReleaseWindowDC();
      window_ = owner_;
      // GetDC of no window would be the whole screen's.
      if (IsWindow(window_)) window_dc_ = GetDC(window_);
    }
  }
  if (clip) clip_margins_ = *clip;
}

void CWndCapShare::Update(const RECT*, const RECT* clip, const std::vector<int32_t>*) {
  if (clip) clip_margins_ = *clip;
}

void CWndCapShare::UpdateGeometry() {
  if (IsIconic(window_)) return;
  RECT rect;
  if (!GetWindowRect(window_, &rect) || Width(rect) <= 0 || Height(rect) <= 0) return;
  if (dpi_factor_ > 1.0) {
    rect.left = static_cast<LONG>(rect.left / dpi_factor_);
    rect.top = static_cast<LONG>(rect.top / dpi_factor_);
    rect.right = static_cast<LONG>(rect.right / dpi_factor_);
    rect.bottom = static_cast<LONG>(rect.bottom / dpi_factor_);
  }
  const bool resized =
      Width(rect) != Width(window_rect_) || Height(rect) != Height(window_rect_);
  // A bitmap that could not be made is tried again at every pass.
  if (!resized && !bitmap_failed_ && EqualRect(&clip_margins_, &applied_clip_)) return;

  const int64_t width = int64_t{Width(rect)} - clip_margins_.right - clip_margins_.left;
  const int64_t height = int64_t{Height(rect)} - clip_margins_.bottom - clip_margins_.top;
  const bool empty = width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX;
  if (!empty && !CreateBitmap(static_cast<int>(width), static_cast<int>(height))) {
    // Size, bitmap and pixel block agree: no frame until a pass makes one.
    if (!bitmap_failed_) {
      LogA(3, "Window capture: no bitmap of %dx%d, no frames until one is made",
           static_cast<int>(width), static_cast<int>(height));
    }
    bitmap_failed_ = true;
    DropImage();
    return;
  }
  bitmap_failed_ = false;
  window_rect_ = rect;
  applied_clip_ = clip_margins_;
  // Margins that leave nothing give no frame, not the last one again.
  source_width_ = empty ? 0 : static_cast<int>(width);
  source_height_ = empty ? 0 : static_cast<int>(height);
  Rescale();
}

// True when the bitmap and the pixel block are of width x height, made now
// or kept from an earlier pass.
bool CWndCapShare::CreateBitmap(int width, int height) {
  if (!IsWindow(window_) || width <= 0 || height <= 0) return false;
  if (bitmap_.bitmap && bitmap_.width == width && bitmap_.height == height) {
    return pixels_ != nullptr;
  }
  HDC dc = GetBitmapWindowDC(window_);
  const bool made = bitmap_.Make(dc, width, height);
  if (dc) ReleaseDC(window_, dc);
  FreePixels();
  if (!made) return false;
  const int64_t bytes = int64_t{width} * height * 4;
  if (bytes < INT32_MAX - 1024) pixels_ = NSGRA::AlignedAlloc(nullptr, static_cast<int>(bytes));
  return pixels_ != nullptr;
}

void CWndCapShare::DropImage() {
  bitmap_.Release();
  FreePixels();
  source_width_ = 0;
  source_height_ = 0;
  Rescale();
}

// The image and geometry of the window shared so far: the next window is
// measured afresh, and gives no frame until it has a size of its own.
void CWndCapShare::ForgetWindow() {
  bitmap_failed_ = false;
  window_rect_ = {};
  DropImage();
}

void CWndCapShare::Capture() {
  if (!window_dc_ || !IsWindow(window_)) {
    // No (longer a) window: no frame, not the last one again. A window given
    // later is measured and gets its bitmap afresh.
    ForgetWindow();
    return;
  }
  UpdateGeometry();
  if (source_width_ <= 0 || source_height_ <= 0) {
    current_output_ = nullptr;
    return;
  }
  // A minimised window has nothing to copy: its last image stays.
  if (bitmap_.memory_dc && !IsIconic(window_)) {
    BitBlt(bitmap_.memory_dc, 0, 0, source_width_, source_height_, window_dc_,
           clip_margins_.left, clip_margins_.top, SRCCOPY);
    DrawCursor();
  }
  if (!pixels_ || !bitmap_.bitmap) {
    current_output_ = nullptr;
    return;
  }
  GetBitmapBits(bitmap_.bitmap, bitmap_.width * bitmap_.height * 4, pixels_);
  ScaleImage(pixels_);
}

void CWndCapShare::DrawCursor() {
  CURSORINFO cursor = {};
  cursor.cbSize = 20;
  if (!GetCursorInfo(&cursor)) return;
  POINT at = cursor.ptScreenPos;
  ScreenToClient(window_, &at);
  if (dpi_factor_ > 1.0) {
    at.x = static_cast<LONG>(at.x / dpi_factor_);
    at.y = static_cast<LONG>(at.y / dpi_factor_);
  }
  if (at.x < 0 || at.y < 0 || at.x > Width(window_rect_) || at.y > Height(window_rect_)) return;
  DrawIcon(bitmap_.memory_dc, at.x - clip_margins_.left, at.y - clip_margins_.top,
           cursor.hCursor);
}

// The window source: one window copied through GDI, less four clip margins,
// with the mouse cursor drawn in.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "cap_share.h"
#include "capture_bitmap.h"

class CWndCapShare : public CapShare {
 public:
  CWndCapShare() = default;
  ~CWndCapShare() override;

  void Init(HINSTANCE) override {}
  void Uninit() override {}
  void Set(const HWND* owner, const RECT* rect, const RECT* clip,
           const std::vector<int32_t>* windows) override;
  void Update(const RECT* rect, const RECT* clip, const std::vector<int32_t>* windows) override;
  void Capture() override;

 private:
  // Follows the window's size and the clip margins. The source size is that
  // of the bitmap and the pixel block, or 0 while they cannot be made.
  void UpdateGeometry();
  bool CreateBitmap(int width, int height);
  void DrawCursor();
  // No bitmap, no pixel block, size 0: no frame.
  void DropImage();
  void ForgetWindow();
  void FreePixels();
  void ReleaseWindowDC();

  HWND window_ = nullptr;
  HDC window_dc_ = nullptr;
  RECT window_rect_ = {};  // as last settled: bitmap made, or nothing to capture
  CaptureBitmap bitmap_;
  uint8_t* pixels_ = nullptr;
  RECT applied_clip_ = {};  // likewise
  bool bitmap_failed_ = false;  // logged once a streak
};

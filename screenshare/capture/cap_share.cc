#include "cap_share.h"

#include "capture_geometry.h"
#include "share_scaler.h"

namespace {
// The source the shared scaler was last prepared for; null when none is.
// Guarded, like the scaler, by the capture worker's lock.
const CapShare* g_prepared_for = nullptr;
}  // namespace

void CapShare::SetOwner(HWND owner) {
  CAutoLock hold(fields_lock_);
  owner_ = owner;
  UpdateDpiFactor();
}

void CapShare::SetScreenRect(const RECT& rect) {
  CAutoLock hold(fields_lock_);
  screen_rect_ = rect;
  UpdateDpiFactor();
}

void CapShare::UpdateDpiFactor() {
  if (!IsWindow(owner_)) return;
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  HMONITOR monitor = MonitorFromWindow(owner_, MONITOR_DEFAULTTONULL);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return;
  dpi_factor_ = capture_geometry::DpiFactor(capture_geometry::Width(info.rcMonitor), screen_rect_);
}

void CapShare::SetTargetSize(int width, int height) {
  const bool usable = width > 0 && height > 0;
  target_width_ = usable ? width : 0;
  target_height_ = usable ? height : 0;
  Rescale();
}

void CapShare::Rescale() {
  current_output_ = nullptr;
  if (source_width_ <= 0 || source_height_ <= 0 || target_width_ <= 0 || target_height_ <= 0) {
    if (g_prepared_for == this) g_prepared_for = nullptr;
    return;
  }
  // The other source may have prepared the scaler for its own sizes since.
  NSGRA::CScale& scaler = ShareScaler();
  scaler.SetDstSize(target_width_, target_height_, 0);
  scaler.SetSrcSizeCrop(source_width_, source_height_, 0, 0, 0, 0);
  scaler.SetFillColor(fill_color_);
  scaler.Prepare();
  g_prepared_for = this;
}

void CapShare::ScaleImage(const uint8_t* image) {
  current_output_ = g_prepared_for == this ? ShareScaler().Scale(image) : nullptr;
}

#include "cap_share.h"

#include "capture_geometry.h"
#include "share_scaler.h"

void CapShare::SetOwner(HWND owner) {
  owner_ = owner;
  UpdateDpiFactor();
}

void CapShare::SetScreenRect(const RECT& rect) {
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
  if (width <= 0 || height <= 0) return;
  target_width_ = width;
  target_height_ = height;
  ShareScaler().SetDstSize(width, height, 0);
  Rescale();
}

void CapShare::Rescale() {
  if (source_width_ > 0 && source_height_ > 0) {
    NSGRA::CScale& scaler = ShareScaler();
    scaler.SetSrcSizeCrop(source_width_, source_height_, 0, 0, 0, 0);
    scaler.SetFillColor(fill_color_);
    scaler.Prepare();
  }
  current_output_ = nullptr;
}

#include "capture_geometry.h"

#include <cmath>

namespace capture_geometry {

double DpiFactor(int monitor_width, const RECT& screen) {
  if (Width(screen) <= 0) return 1.0;
  return static_cast<double>(monitor_width) / static_cast<double>(Width(screen));
}

RECT SourceRect(const RECT& capture, const RECT& screen, const MONITORINFO& monitor) {
  if (Width(capture) <= 0 || Height(capture) <= 0) return monitor.rcWork;
  if (Width(screen) <= 0 || Height(screen) <= 0) return capture;
  const RECT& m = monitor.rcMonitor;
  const double f = static_cast<double>(Width(m)) / static_cast<double>(Width(screen));
  RECT mapped;
  mapped.left = m.left + static_cast<LONG>(std::floor((capture.left - m.left) * f));
  mapped.top = m.top + static_cast<LONG>(std::floor((capture.top - m.top) * f));
  mapped.right = mapped.left + static_cast<LONG>(std::floor(Width(capture) * f));
  mapped.bottom = mapped.top + static_cast<LONG>(std::floor(Height(capture) * f));
  return mapped;
}

SIZE HostSize(int w, int h, int cx, int cy) {
  if (w <= cx && h <= cy) return {w, h};
  const double r = static_cast<double>(cx) / w;
  return {static_cast<LONG>(std::floor(w * r)), static_cast<LONG>(std::floor(h * r))};
}

}  // namespace capture_geometry

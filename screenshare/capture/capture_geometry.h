// Where the screen source captures and how large its host window is.
#pragma once

#include <windows.h>

namespace capture_geometry {

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

// Monitor pixels per pixel of the client's screen rectangle; 1.0 when that
// rectangle has no width.
double DpiFactor(int monitor_width, const RECT& screen);

// The rectangle to magnify: the monitor's work area for an empty capture
// rectangle, else the capture rectangle mapped from the client's screen
// rectangle into the monitor's pixels (unmapped when that rectangle is empty).
RECT SourceRect(const RECT& capture, const RECT& screen, const MONITORINFO& monitor);

// The host size for a source of w x h on a cx x cy screen: shrunk by the width
// ratio (on both axes) when either side exceeds the screen.
SIZE HostSize(int w, int h, int cx, int cy);

}  // namespace capture_geometry

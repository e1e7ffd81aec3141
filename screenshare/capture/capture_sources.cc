#include "capture_sources.h"

#include "share_scaler.h"

namespace {
// One translation unit: the scaler is made before the sources.
NSGRA::CScale* const g_scaler = NSGRA::CreateScale();
CScreenCapShare g_screen_source;
CWndCapShare g_window_source;
}  // namespace

NSGRA::CScale& ShareScaler() { return *g_scaler; }
CScreenCapShare& ScreenSource() { return g_screen_source; }
CWndCapShare& WindowSource() { return g_window_source; }

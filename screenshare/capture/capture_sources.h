// The helper's process-wide capture sources and scaler, made during static
// initialisation.
#pragma once

#include "screen_cap_share.h"
#include "wnd_cap_share.h"

CScreenCapShare& ScreenSource();
CWndCapShare& WindowSource();

#include "setup_window_road.h"

#include "log.h"

// The setup window is not part of this program yet.
bool RunSetupWindow(HINSTANCE /*instance*/) {
  LogW(3, L"setup window not available");
  return false;
}

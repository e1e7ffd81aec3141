// The setup window's road of the installer.
#pragma once

#include <windows.h>

// Gives `instance` to the UI kit, shows the setup window and runs its message
// loop until it quits. False when the window could not be shown.
bool RunSetupWindow(HINSTANCE instance);

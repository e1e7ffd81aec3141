// A window's screen area saved as a PNG file.
#pragma once

#include <windows.h>

#include <string>

namespace lumora_test {

// Copies the window's rectangle from the screen into `path`; false on failure.
bool SaveWindowPng(HWND window, const std::wstring& path);

// When the environment variable LUMORA_SCREENSHOT_DIR names a folder (a
// Windows path or a Unix path under Wine), saves the window there as
// `name`.png. Without the variable nothing happens and the result is true.
bool MaybeSaveScreenshot(HWND window, const std::wstring& name);

}  // namespace lumora_test

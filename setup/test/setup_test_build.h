// The installer's test build (LumoraSetup_testseam.exe): its entry point runs
// the installer as the shipped one does, but first sends the reports to the
// port in LUMORA_REPORT_PORT, when set, and answers the screenshot message.
#pragma once

#include <windows.h>

// Registered message, sent to the setup window with a global atom naming a
// file: the window's client area as it is painted is saved there as PNG. The
// atom is deleted.
constexpr wchar_t kScreenshotMessageName[] = L"LumoraSetupTestScreenshot";


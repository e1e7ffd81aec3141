// The installer's test build (LumoraSetup_testseam.exe) only.
#pragma once

#include <windows.h>

// Registered message, sent to the setup window with a global atom naming a
// file: the window's client area as it is painted is saved there as PNG. The
// atom is deleted.
constexpr wchar_t kScreenshotMessageName[] = L"LumoraSetupTestScreenshot";

// Sends the reports to the port named by the environment variable
// LUMORA_REPORT_PORT on 127.0.0.1, when it is set, and answers the
// screenshot message on this (the UI) thread.
void ApplyTestBuildSettings();

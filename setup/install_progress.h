// The installation's progress, posted to the setup window.
#pragma once

#include <windows.h>

// wParam: the percentage 0 to 100; lParam: 0.
constexpr UINT WM_INSTALL_PROGRESS = WM_USER + 1234;

// The window that receives WM_INSTALL_PROGRESS: the setup window names itself
// when it is created and clears itself when it goes. Null: nothing is posted.
void SetInstallProgressWindow(HWND window);
HWND GetInstallProgressWindow();

void PostInstallProgress(int percent);

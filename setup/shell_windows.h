// The signed-in user's shell windows: the desktop shell's ShellWindows
// object. The test builds link their own version of this unit.
#pragma once

#include <windows.h>
#include <exdisp.h>

// A failure when no desktop shell answers.
HRESULT CreateShellWindows(IShellWindows** windows);

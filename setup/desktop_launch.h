// Starting a program as the desktop's own user. The installer runs elevated:
// a program it started itself would run elevated too.
#pragma once

#include <windows.h>

#include <string>

// Starts `program` through the desktop shell with the verb "open", no
// arguments and SW_SHOW, so that it runs with the shell's rights. When no
// desktop shell answers, logs one line and starts it from this process.
void LaunchAsDesktopUser(const std::wstring& program);

// The desktop shell's ShellExecute of `program` with `verb` and `show`, no
// arguments and no working folder; a failure when the shell cannot be reached.
HRESULT DesktopShellExecute(const std::wstring& program, const wchar_t* verb, int show);

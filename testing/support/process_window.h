// Finding the windows of a process a test started.
#pragma once

#include <windows.h>

#include <functional>

namespace lumora_test {

// The first top-level window `match` accepts, or null.
HWND FindTopWindow(const std::function<bool(HWND)>& match);
// A top-level window of class `window_class` (null: any) titled `title`
// (null: any) that process `pid` owns, or null.
HWND FindProcessWindow(DWORD pid, const wchar_t* window_class, const wchar_t* title = nullptr);
// Waits up to `ms` for a visible window of `window_class` of process `pid`
// whose message loop answers; null when none came (or `process`, when given,
// ended first).
HWND WaitForProcessWindow(DWORD pid, const wchar_t* window_class, DWORD ms,
                          HANDLE process = nullptr);

}  // namespace lumora_test

// The Windows version, as WMI reports it.
#pragma once

#include <string>

// The "Version" of Win32_OperatingSystem (e.g. "10.0.19041") with its major
// and minor numbers. Asks WMI in a single-threaded COM apartment on the calling
// thread; when that gives nothing (e.g. the thread is in the multithreaded
// apartment) the text is "unknown" and the numbers come from GetVersionExW.
// Sets the process's COM security when it is the first to do so.
void GetOsVersion(std::wstring* text, int* major, int* minor);
std::wstring GetOsVersion();

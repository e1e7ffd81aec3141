// Whether a process of a given executable name runs.
#pragma once

// True when a running process's executable file name equals `exe_name`
// without regard to case (entries with process id 0 are passed over). False
// when none does or the process list cannot be read.
bool IsProcessRunning(const wchar_t* exe_name);

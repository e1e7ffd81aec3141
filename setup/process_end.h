// The end of the installer while a thread of its own may still be at work.
#pragma once

#include <windows.h>

// Closes the log (what is queued is written first) and ends the process with
// `exit_code` at once: no atexit handler, static destructor or DLL detach
// runs, so no thread still at work meets an object destroyed under it.
[[noreturn]] void EndProcessNow(UINT exit_code);

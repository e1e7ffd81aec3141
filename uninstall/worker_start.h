// Starts the uninstaller's worker thread. The test build links its own
// version of this unit.
#pragma once

#include <windows.h>

// The thread's handle, or null when it could not be started.
HANDLE StartWorkerThread(unsigned(__stdcall* proc)(void*), void* argument);

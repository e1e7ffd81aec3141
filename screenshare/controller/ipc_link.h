// The helper's side of the desktop client's IPC library.
#pragma once

#include <functional>

#include "lumora_ipc.h"

// The process's IPC manager, asked for once; null (after a message box) when
// the library has none.
IPCManager* GetIPCManagerInstance();

// Installs the callable the library's stop request runs (replacing an earlier
// one; empty removes it) and, with a manager and node, hands the library the
// function that runs it.
void RegisterStopCallback(std::function<void()> callback);

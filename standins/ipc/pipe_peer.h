// Who is at the other end: the parent process and the pipe named for a master.
#pragma once

#include <windows.h>

#include <string>

namespace ipc_standin {

// The process that started this one, or 0.
DWORD ParentProcessId();

// "\\.\pipe\LumoraIPC_<pid>": the pipe the master of that process id serves.
std::wstring MasterPipeName(DWORD master_process);

// True when the server of a connected client pipe is the parent process, and
// it was started before this process (so a reused process id does not pass).
bool ServerIsParent(HANDLE pipe, DWORD* server_process);

}  // namespace ipc_standin

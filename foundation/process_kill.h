// Stopping the desktop client's processes.
#pragma once

// Terminates (exit code 0) every process whose executable file name equals
// `exe_name` without regard to case, waiting up to 10 s for each to end.
// Processes that cannot be opened or terminated are passed over. True unless
// the process list cannot be read.
bool KillProcessesByName(const wchar_t* exe_name);

// Terminates each "Lumora.exe" that owns the first top-level window of class
// "Lumora_UIMainFrame" or of class "Lumora_LoginWindow", waiting up to 10 s.
// A "Lumora.exe" owning neither is left running. True unless the process list
// cannot be read.
bool KillClientByWindow();

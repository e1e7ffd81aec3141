// Walks a Toolhelp snapshot of the running processes.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <functional>

// Calls `visit` for every entry of a fresh process snapshot, in snapshot order,
// until it returns false. False when the snapshot cannot be taken or its first
// entry cannot be read; true otherwise.
bool ForEachProcess(const std::function<bool(const PROCESSENTRY32W&)>& visit);

// Executable file names compared without regard to case.
bool SameExeName(const wchar_t* a, const wchar_t* b);

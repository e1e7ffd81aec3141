// The processes running a given program, wherever they were started from.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lumora_test {

// A process running a program, and the process that started it.
struct ProgramProcess {
  DWORD pid = 0;
  DWORD parent = 0;
};

// The processes running `program` (a full path, compared without case).
std::vector<ProgramProcess> FindProgramProcesses(const std::wstring& program);

// The executable file name of process `pid`; empty when it is not running.
std::wstring ProcessExeName(DWORD pid);

// Waits up to `ms` for `program` (a full path) to run, then ends every
// process running it, by its id. False when none came.
bool EndProgram(const std::wstring& program, DWORD ms);

}  // namespace lumora_test

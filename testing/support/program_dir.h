// Where the test programs and the tools built beside them are.
#pragma once

#include <windows.h>

#include <string>

namespace lumora_test {

// The folder of `module` (null: the running program), with a trailing
// backslash.
std::wstring ModuleDir(HMODULE module);
// The folder of the running program, with a trailing backslash: every tool and
// DLL of the build sits there.
std::wstring ProgramDir();
// `name` in ProgramDir().
std::wstring BesideProgram(const std::wstring& name);

}  // namespace lumora_test

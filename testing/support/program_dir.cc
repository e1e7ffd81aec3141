#include "program_dir.h"

namespace lumora_test {

std::wstring ModuleDir(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
  const std::wstring program(path, length < MAX_PATH ? length : 0);
  return program.substr(0, program.rfind(L'\\') + 1);
}

std::wstring ProgramDir() { return ModuleDir(nullptr); }

std::wstring BesideProgram(const std::wstring& name) { return ProgramDir() + name; }

}  // namespace lumora_test

#include "program_processes.h"

#include <tlhelp32.h>

#include <functional>

#include "scoped_handle.h"
#include "wait_for.h"

namespace lumora_test {
namespace {

// Calls `visit` for every process of a fresh snapshot until it returns false.
void VisitProcesses(const std::function<bool(const PROCESSENTRY32W&)>& visit) {
  lumora::ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL ok = ::Process32FirstW(snapshot.get(), &entry); ok && visit(entry);
       ok = ::Process32NextW(snapshot.get(), &entry)) {
  }
}

}  // namespace

std::vector<ProgramProcess> FindProgramProcesses(const std::wstring& program) {
  std::vector<ProgramProcess> found;
  VisitProcesses([&](const PROCESSENTRY32W& entry) {
    lumora::ScopedHandle process(
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    wchar_t path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (process && ::QueryFullProcessImageNameW(process.get(), 0, path, &length) &&
        _wcsicmp(path, program.c_str()) == 0) {
      found.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
    }
    return true;
  });
  return found;
}

std::wstring ProcessExeName(DWORD pid) {
  std::wstring name;
  VisitProcesses([&](const PROCESSENTRY32W& entry) {
    if (entry.th32ProcessID == pid) name = entry.szExeFile;
    return name.empty();
  });
  return name;
}

bool EndProgram(const std::wstring& program, DWORD ms) {
  std::vector<ProgramProcess> running;
  const bool came = WaitFor(
      [&] {
        running = FindProgramProcesses(program);
        return !running.empty();
      },
      ms, 50);
  for (const ProgramProcess& entry : running) {
    lumora::ScopedHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.pid));
    if (!process) continue;
    ::TerminateProcess(process.get(), 0);
    ::WaitForSingleObject(process.get(), 10000);
  }
  return came;
}

}  // namespace lumora_test

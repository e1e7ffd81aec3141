#include "process_kill.h"

#include "process_snapshot.h"
#include "scoped_handle.h"

namespace {

const DWORD kEndWaitMs = 10000;

void TerminateAndWait(DWORD pid) {
  lumora::ScopedHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
  if (!process) return;
  if (TerminateProcess(process.get(), 0)) WaitForSingleObject(process.get(), kEndWaitMs);
}

bool OwnsWindow(DWORD pid, HWND window) {
  if (!window) return false;
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  return owner == pid;
}

}  // namespace

bool KillProcessesByName(const wchar_t* exe_name) {
  return ForEachProcess([&](const PROCESSENTRY32W& entry) {
    if (SameExeName(entry.szExeFile, exe_name)) TerminateAndWait(entry.th32ProcessID);
    return true;
  });
}

bool KillClientByWindow() {
  return ForEachProcess([](const PROCESSENTRY32W& entry) {
    if (!SameExeName(entry.szExeFile, L"Lumora.exe")) return true;
    HWND main_frame = FindWindowExW(nullptr, nullptr, L"Lumora_UIMainFrame", nullptr);
    HWND login = FindWindowExW(nullptr, nullptr, L"Lumora_LoginWindow", nullptr);
    if (OwnsWindow(entry.th32ProcessID, main_frame) || OwnsWindow(entry.th32ProcessID, login)) {
      TerminateAndWait(entry.th32ProcessID);
    }
    return true;
  });
}

#include "process_running.h"

#include "process_snapshot.h"

bool IsProcessRunning(const wchar_t* exe_name) {
  if (!exe_name || !*exe_name) return false;
  bool found = false;
  ForEachProcess([&](const PROCESSENTRY32W& entry) {
    if (entry.th32ProcessID != 0 && SameExeName(entry.szExeFile, exe_name)) found = true;
    return !found;
  });
  return found;
}

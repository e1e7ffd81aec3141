#include "process_snapshot.h"

#include "scoped_handle.h"

bool ForEachProcess(const std::function<bool(const PROCESSENTRY32W&)>& visit) {
  lumora::ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  if (!Process32FirstW(snapshot.get(), &entry)) return false;
  do {
    if (!visit(entry)) break;
  } while (Process32NextW(snapshot.get(), &entry));
  return true;
}

bool SameExeName(const wchar_t* a, const wchar_t* b) {
  if (!a || !b) return false;
  return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

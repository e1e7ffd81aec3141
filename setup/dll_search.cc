#include "dll_search.h"

#include <optional>

#include "log.h"

namespace {

// What RestrictDllSearch achieved, for the log that opens after it.
std::optional<DllSearch> g_dll_search;
DWORD g_dll_search_error = 0;

}  // namespace

DllSearch RestrictDllSearch() {
  // kernel32 is in every process already: this loads nothing.
  HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
  auto set_default = kernel32 ? reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
                                    ::GetProcAddress(kernel32, "SetDefaultDllDirectories")))
                              : nullptr;
  return RestrictDllSearch(set_default);
}

DllSearch RestrictDllSearch(SetDefaultDllDirectoriesFn set_default_dll_directories) {
  const bool system_only =
      set_default_dll_directories && set_default_dll_directories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  const bool no_current = ::SetDllDirectoryW(L"") != FALSE;
  g_dll_search_error = no_current ? 0 : ::GetLastError();
  g_dll_search = system_only  ? DllSearch::kSystemFolderOnly
                 : no_current ? DllSearch::kNoCurrentFolder
                              : DllSearch::kUnchanged;
  return *g_dll_search;
}

void LogDllSearch() {
  if (g_dll_search == DllSearch::kNoCurrentFolder)
    LogW(3, L"DLL search: SetDefaultDllDirectories missing, only the current folder left out");
  else if (g_dll_search == DllSearch::kUnchanged)
    LogW(3, L"DLL search: not restricted (SetDllDirectoryW error %lu)", g_dll_search_error);
}

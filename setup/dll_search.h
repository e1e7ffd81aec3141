// Where the installer takes the libraries that it, or a system library inside
// it, loads by name. It runs elevated, usually from a download folder that
// anyone can drop files into, so never from its own or the current folder.
#pragma once

#include <windows.h>

enum class DllSearch {
  kSystemFolderOnly,   // only the system folder is searched
  kNoCurrentFolder,    // the standard search without the current folder
  kUnchanged,          // the standard search
};

// SetDefaultDllDirectories of kernel32 (Windows 8, or Windows 7 with update
// KB2533623).
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD flags);

// Limits the search for libraries loaded by name to the system folder and
// drops the current folder from it. The entry point calls it first, before
// anything may load a library; it logs nothing (no log exists yet).
DllSearch RestrictDllSearch();
// The same with the system's SetDefaultDllDirectories given, or null where
// the system lacks it: then only the current folder is dropped.
DllSearch RestrictDllSearch(SetDefaultDllDirectoriesFn set_default_dll_directories);

// Logs, once the log is open, a search that RestrictDllSearch could not limit
// to the system folder.
void LogDllSearch();

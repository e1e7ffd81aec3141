// Crash dumps: an unhandled-exception filter that writes a minidump named
// "<folder>\<prefix>_YYYYMMDD_hhmmss.dmp" (local time) before the process ends.
//
// The filter path takes no lock, allocates nothing and uses no C stdio.
#pragma once

#include <windows.h>
#include <dbghelp.h>

// Sets the dump folder and name prefix. The folder is taken relative to the
// user's application-data folder (an absolute folder stands as it is), its
// trailing backslash dropped, and created. Called once, at start.
void SetDumpLocation(const wchar_t* prefix, const wchar_t* folder);

// The process's unhandled-exception filter: writes a dump, then lets the
// process end (EXCEPTION_EXECUTE_HANDLER). The earlier filter is not called.
LONG WINAPI CrashFilter(EXCEPTION_POINTERS* pointers);

// Writes one dump of this process for `pointers`; MiniDumpWriteDump's
// result, or FALSE without pointers, before Windows 5.1, without a dump
// location, or when the file cannot be created.
BOOL WriteCrashDump(EXCEPTION_POINTERS* pointers);

// Keeps only the modules the dump's memory refers to, printing
// "Excluding module: <path> " and a line feed to standard output for each
// one left out.
BOOL CALLBACK DumpModuleCallback(PVOID param, const PMINIDUMP_CALLBACK_INPUT input,
                                 PMINIDUMP_CALLBACK_OUTPUT output);

// Creates `path` and its missing parents; true when the folder exists afterwards.
bool CreateDumpFolder(const wchar_t* path);

// Makes later SetUnhandledExceptionFilter calls in this process return 0
// without effect, so no module can replace the crash filter.
void LockExceptionFilter();

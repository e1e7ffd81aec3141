// Opening an unpacked entry's file. The test build links its own version of
// this unit.
#pragma once

#include <windows.h>

// Creates or truncates the file at `path` for writing, all sharing allowed
// (CreateFileW with CREATE_ALWAYS); INVALID_HANDLE_VALUE and the last error
// when it cannot.
HANDLE OpenEntryFile(const wchar_t* path);

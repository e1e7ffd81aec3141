// Opening the file in the way of an unpacked entry. The test build links its
// own version of this unit.
#pragma once

#include <windows.h>

// Opens the existing file at `path` for writing and reading its attributes,
// all sharing allowed, without emptying it: a link there is opened itself,
// not followed. INVALID_HANDLE_VALUE and the last error when it cannot.
HANDLE OpenEntryFile(const wchar_t* path);

// Opening the log file in a folder checked from a known parent down.
#pragma once

#include <windows.h>

#include <string>

// Opens (or creates) the log file `path` for reading and writing, shared for
// reading and writing. Below the user's application-data folder each folder
// on the way is opened as itself from there (a missing one made, with
// default security), and the file is checked to lie in the last: a link on the way
// gives INVALID_HANDLE_VALUE. Elsewhere its folder is made as needed and the
// file opened by name.
HANDLE OpenLogFile(const std::wstring& path);

// INI files through the Windows profile functions.
#pragma once

#include <windows.h>

// The value of `key` in `section` of `file`, empty when missing; returns the
// number of characters copied into `buffer` (`size` characters).
DWORD ReadIniString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, DWORD size, const wchar_t* file);

// Writes `key` = `value` into `section` of `file`, creating the file's folder
// when it is missing. A file the call creates is granted to "Users", through
// a handle on it checked to lie in its folder. A file that is a link, or one
// name of a hard-linked file, is not written (false, logged).
bool WriteIniString(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file);

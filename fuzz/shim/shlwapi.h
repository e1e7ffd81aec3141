// The shell path calls the fuzzed units may name; none finds a folder.
#pragma once

#include <windows.h>

inline BOOL PathIsDirectoryW(const wchar_t*) { return FALSE; }

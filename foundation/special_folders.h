// The desktop and Start-menu folders the shortcuts go to.
#pragma once

#include <windows.h>
#include <shlobj.h>

// The Program Files folder of a 32-bit program ("Program Files (x86)" on
// 64-bit Windows), also in a 64-bit build.
#ifdef _WIN64
constexpr int kCsidlProgramFiles32 = CSIDL_PROGRAM_FILESX86;
#else
constexpr int kCsidlProgramFiles32 = CSIDL_PROGRAM_FILES;
#endif

// Each writes the folder's path into `buffer` (MAX_PATH characters), creating
// the folder when it is missing. False when the folder cannot be found.
bool GetCommonDesktopDir(wchar_t* buffer);    // all users' desktop
bool GetDesktopDir(wchar_t* buffer);          // the current user's desktop
bool GetCommonProgramsDir(wchar_t* buffer);   // all users' Start-menu programs

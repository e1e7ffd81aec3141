// The desktop and Start-menu folders the shortcuts go to.
#pragma once

// Each writes the folder's path into `buffer` (MAX_PATH characters), creating
// the folder when it is missing. False when the folder cannot be found.
bool GetCommonDesktopDir(wchar_t* buffer);    // all users' desktop
bool GetDesktopDir(wchar_t* buffer);          // the current user's desktop
bool GetCommonProgramsDir(wchar_t* buffer);   // all users' Start-menu programs

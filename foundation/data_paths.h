// The client's data folder "LumoraData" and what lives in it.
//
// Every result is an absolute path, or empty when it could not be built (no
// special folder, or longer than MAX_PATH): callers never act on an empty path.
#pragma once

#include <string>

#ifdef LUMORA_SHARE_LOGGER
// %APPDATA%\LumoraData, never with a trailing backslash.
std::wstring GetAppDataDir();
#else
// %APPDATA%\LumoraData, with a trailing backslash when asked.
std::wstring GetAppDataDir(bool trailing_backslash);
#endif
// %ProgramData%\LumoraData (the common application-data folder).
std::wstring GetCommonAppDataDir(bool trailing_backslash);
std::wstring GetCacheDir(bool trailing_backslash);
std::wstring GetLogsDir(bool trailing_backslash);
std::wstring GetUpdateDir(bool trailing_backslash);
std::wstring GetUploadDir(bool trailing_backslash);
// LumoraData\config.ini (need not exist).
std::wstring GetConfigIniPath();

// Creates the folder that will hold the file at `path` (and its parents) unless
// `path` exists already. False when the folder could not be created.
bool EnsureDirectory(const std::wstring& path);

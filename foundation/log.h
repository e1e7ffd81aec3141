// The log facade: open the process log, write printf-style lines.
//
// Formats follow the Microsoft runtime: "%s" in LogW's format reads wide text,
// in LogA's narrow text. Lines below the "LogLevel" of config.ini are dropped.
#pragma once

#ifdef LUMORA_SHARE_LOGGER
// Opens the process log at `path` with the level read from config.ini
// ([Default] LogLevel, default 3) and a 10 MB limit.
void InitLog(const wchar_t* path);
#else
// Opens the process log at `path` (Restart when `restart`), with the level
// read from config.ini ([Default] LogLevel, default 3).
void InitLog(bool restart, const wchar_t* path, int size_limit_mb);
#endif

void LogA(int level, const char* format, ...);
void LogW(int level, const wchar_t* format, ...);

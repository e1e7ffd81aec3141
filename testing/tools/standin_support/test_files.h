// Files for tests of the stand-ins and tools.
#pragma once

#include <string>

// The folder of the running program, with a trailing backslash (every tool
// and DLL of the build sits there).
std::wstring ProgramDir();

// `name` in the temporary folder.
std::wstring TempPath(const std::wstring& name);

// The whole file, or empty text when it cannot be read.
std::string ReadWholeFile(const std::wstring& path);
// Replaces the file with `text`; false when it cannot.
bool WriteWholeFile(const std::wstring& path, const std::string& text);
// Adds `line` and a line feed; false when it cannot.
bool AppendLine(const std::wstring& path, const std::string& line);

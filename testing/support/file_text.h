// Whole small files, read and written in one call.
#pragma once

#include <string>

namespace lumora_test {

// The whole file, or empty text when it cannot be read.
std::string ReadWholeFile(const std::wstring& path);
// Replaces the file with `text`; false when it cannot.
bool WriteWholeFile(const std::wstring& path, const std::string& text);
// Adds `line` and a line feed; false when it cannot.
bool AppendLine(const std::wstring& path, const std::string& line);

}  // namespace lumora_test

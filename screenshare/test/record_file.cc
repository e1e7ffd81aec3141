#include "record_file.h"
#include "file_text.h"

#include <windows.h>

using lumora_test::ReadWholeFile;


std::vector<std::string> RecordLines(const std::wstring& path, size_t offset) {
  const std::string text = ReadWholeFile(path);
  std::vector<std::string> lines;
  size_t begin = offset;
  for (size_t end; begin < text.size() && (end = text.find('\n', begin)) != std::string::npos;
       begin = end + 1) {
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  }
  return found;
}

std::vector<std::string> WaitForRecordLine(const std::wstring& path, const std::string& prefix,
                                           size_t offset, int timeout_ms) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  for (;;) {
    std::vector<std::string> lines = RecordLines(path, offset);
    if (!LinesStartingWith(lines, prefix).empty() || GetTickCount64() >= end) return lines;
    Sleep(50);
  }
}

size_t RecordSize(const std::wstring& path) { return ReadWholeFile(path).size(); }

#include "file_text.h"

#include <stdio.h>

namespace lumora_test {

std::string ReadWholeFile(const std::wstring& path) {
  std::string text;
  if (FILE* file = _wfopen(path.c_str(), L"rb")) {
    char block[4096];
    size_t n;
    while ((n = fread(block, 1, sizeof(block), file)) > 0) text.append(block, n);
    fclose(file);
  }
  return text;
}

bool WriteWholeFile(const std::wstring& path, const std::string& text) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
  return fclose(file) == 0 && written;
}

bool AppendLine(const std::wstring& path, const std::string& line) {
  FILE* file = _wfopen(path.c_str(), L"ab");
  if (!file) return false;
  const bool written = fprintf(file, "%s\n", line.c_str()) > 0;
  return fclose(file) == 0 && written;
}

}  // namespace lumora_test

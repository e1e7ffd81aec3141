#include "test_files.h"

#include <windows.h>

#include <stdio.h>

std::wstring ProgramDir() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring program = path;
  return program.substr(0, program.rfind(L'\\') + 1);
}

std::wstring TempPath(const std::wstring& name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return folder + name;
}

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

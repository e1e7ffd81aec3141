#include "uninstall_test_support.h"

#include <shlobj.h>

#include "file_text.h"

namespace uninstall_test {

namespace {

std::wstring ParentOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

void MakeFolders(const std::wstring& folder) {
  if (folder.empty() || Exists(folder)) return;
  MakeFolders(ParentOf(folder));
  CreateDirectoryW(folder.c_str(), nullptr);
}

}  // namespace

std::wstring SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE);
  return path;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool WriteFile(const std::wstring& path, const std::string& text) {
  MakeFolders(ParentOf(path));
  return lumora_test::WriteWholeFile(path, text);
}

bool CopyBinary(const std::wstring& program, const std::wstring& to) {
  MakeFolders(ParentOf(to));
  return CopyFileW((ProgramDir() + program).c_str(), to.c_str(), FALSE) != FALSE;
}

bool SameFile(const std::wstring& a, const std::wstring& b) {
  return Exists(a) && Exists(b) && lumora_test::ReadWholeFile(a) == lumora_test::ReadWholeFile(b);
}

long LogClockNow() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  const long ms = ((now.wHour * 60L + now.wMinute) * 60L + now.wSecond) * 1000L + now.wMilliseconds;
  return (ms + 8 * 3600 * 1000L) % (24 * 3600 * 1000L);
}

long LogClockSpan(long from, long to) {
  constexpr long kDay = 24 * 3600 * 1000L;
  return ((to - from) % kDay + kDay) % kDay;
}

}  // namespace uninstall_test

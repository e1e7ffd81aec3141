// Test support for the uninstaller's tests: files, the registry in either
// view, processes, polling and the log's clock.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "product_names.h"
#include "scoped_handle.h"

namespace uninstall_test {
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora";
constexpr wchar_t kAppPathsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr wchar_t kUrlProtocolKey[] = L"SOFTWARE\\Classes\\Lumora";
constexpr wchar_t kProductKey[] = L"Software\\Lumora";

// The folder of this test program, with a trailing backslash.
std::wstring BinDir();
std::wstring SpecialFolder(int csidl);  // without a trailing backslash
bool Exists(const std::wstring& path);
bool WriteFile(const std::wstring& path, const std::string& text);  // makes missing folders
bool CopyBinary(const std::wstring& program, const std::wstring& to);  // a program of BinDir()
bool SameFile(const std::wstring& a, const std::wstring& b);  // same bytes
// Names of the entries of a folder, sorted; empty for a missing folder.
std::vector<std::wstring> ListFolder(const std::wstring& folder);

// Registry, in the 32-bit (our programs') or the 64-bit view.
enum class View { k32, k64 };
bool KeyExists(HKEY root, const std::wstring& subkey, View view = View::k32);
// A REG_SZ value in the 32-bit view, or empty.
std::wstring GetString(HKEY root, const std::wstring& subkey, const wchar_t* value);
bool SetString(HKEY root, const std::wstring& subkey, const wchar_t* value, const std::wstring& text);
void DeleteKey(HKEY root, const std::wstring& subkey, View view = View::k32);

// A program started as a process; ended by handle at the end.
class Process {
 public:
  Process() = default;
  Process(const std::wstring& exe, const std::wstring& args = L"");
  ~Process();
  Process(Process&&) = default;
  Process& operator=(Process&&) = default;

  bool started() const { return static_cast<bool>(handle_); }
  DWORD pid() const { return pid_; }
  bool Running() const;
  // True when it ended within `ms`.
  bool WaitExit(DWORD ms);
  DWORD ExitCode() const;

 private:
  lumora::ScopedHandle handle_;
  DWORD pid_ = 0;
};

// Milliseconds of the day now, in the log's clock (UTC+8).
long LogClockNow();
// Milliseconds from `from` to `to`, both of the log's clock (across midnight
// too).
long LogClockSpan(long from, long to);

// Polls `condition` every 20 ms for up to `ms`.
template <typename Condition>
bool WaitFor(Condition condition, DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= ms) return false;
    Sleep(20);
  }
}

}  // namespace uninstall_test

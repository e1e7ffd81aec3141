// Test support for the uninstaller's tests: its keys, files, programs and
// the log's clock.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "folder_list.h"
#include "product_names.h"
#include "program_dir.h"
#include "registry_values.h"
#include "wait_for.h"

namespace uninstall_test {
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora";
constexpr wchar_t kAppPathsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr wchar_t kUrlProtocolKey[] = L"SOFTWARE\\Classes\\Lumora";
constexpr wchar_t kProductKey[] = L"Software\\Lumora";

using lumora_test::ChildProcess;
using lumora_test::ListFolder;
using lumora_test::ProgramDir;
using lumora_test::QuotedCommand;
using lumora_test::RegKeyExists;
using lumora_test::RegSetString;
using lumora_test::RegString;
using lumora_test::RegView;
using lumora_test::WaitFor;

std::wstring SpecialFolder(int csidl);  // without a trailing backslash
bool Exists(const std::wstring& path);
bool WriteFile(const std::wstring& path, const std::string& text);  // makes missing folders
bool CopyBinary(const std::wstring& program, const std::wstring& to);  // a program of ProgramDir()
bool SameFile(const std::wstring& a, const std::wstring& b);  // same bytes
// Starts `exe` with `args`.
inline ChildProcess StartProgram(const std::wstring& exe, const std::wstring& args = L"") {
  return ChildProcess(QuotedCommand(exe, args));
}

// Milliseconds of the day now, in the log's clock (UTC+8).
long LogClockNow();
// Milliseconds from `from` to `to`, both of the log's clock (across midnight
// too).
long LogClockSpan(long from, long to);


}  // namespace uninstall_test

// Test support for the uninstaller: an installation laid out the way the
// installer leaves it, the uninstaller run as a process and driven through
// the kit's test seam, and readers for what it leaves behind.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "scoped_handle.h"

namespace uninstall_test {

constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumora";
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
// Names of the entries of a folder, sorted; empty for a missing folder.
std::vector<std::wstring> ListFolder(const std::wstring& folder);

// Registry, in the 32-bit (our programs') or the 64-bit view.
enum class View { k32, k64 };
bool KeyExists(HKEY root, const std::wstring& subkey, View view = View::k32);
// A REG_SZ value in the 32-bit view, or empty.
std::wstring GetString(HKEY root, const std::wstring& subkey, const wchar_t* value);
bool SetString(HKEY root, const std::wstring& subkey, const wchar_t* value, const std::wstring& text);
void DeleteKey(HKEY root, const std::wstring& subkey, View view = View::k32);

// An installation as the installer leaves it: install folder with the
// client's programs and "uninst.exe" (the uninstaller under test), its
// registry entries, shortcuts, the user's data folder and the common ones.
struct FakeInstallation {
  // `install` ends with a backslash.
  explicit FakeInstallation(const std::wstring& install = DefaultInstallFolder());
  static std::wstring DefaultInstallFolder();

  void AddTestModeIni();
  std::wstring Uninstaller() const { return install + L"uninst.exe"; }
  std::wstring VersionFolder() const;
  std::wstring DataFolder() const;

  std::wstring install;
  std::wstring common_desktop, user_desktop, start_menu, program_data, common_data;
};

// Checks from outside what an uninstallation of `installation` removed and
// what it kept (a "testmode.ini" held in the data folder when `testmode`).
void ExpectUninstalled(const FakeInstallation& installation, bool testmode);

// The log's stage lines of a whole uninstallation of the registered folder
// `install` by an uninstaller running inside it (the folder is tried twice).
std::vector<std::string> StageLines(const std::wstring& install);

// One control's state as the test seam dumps it.
struct ControlState {
  bool visible = false;
  bool shown = false;
  bool enabled = false;
  int value = -1;  // -1 when the control has none
  std::wstring text;
};
using Controls = std::map<std::wstring, ControlState>;

// A program of the build started as a process; ended by handle at the end.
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

// The stub client's "Launch.exe" and "Lumora.exe" of an installation,
// started; true when both show their windows.
bool StartClient(const FakeInstallation& installation, std::vector<Process>* processes);

// The uninstaller's process and window.
class Uninstaller {
 public:
  explicit Uninstaller(const std::wstring& exe);

  Process& process() { return process_; }
  // Its window ("UIKVUnInstallMainFrame"), waiting for it up to 30 s. Once
  // found it is moved off the screen, where it cannot cover the windows of
  // tests that read the screen, unless screenshots are being taken.
  HWND Window();
  // Where the window first stood.
  RECT FirstRect() const { return first_rect_; }
  Controls Dump();
  bool Click(const wchar_t* control);
  // "Continue", then the end of the program; false when either fails.
  bool RunThrough();
  // The lines of its log ("LumoraUninstall_<pid>_*.log"), messages only.
  std::vector<std::string> LogLines();
  // Milliseconds of the day at which the first line holding `text` was logged; -1 if none.
  long LogTime(const std::string& text);

 private:
  Process process_;
  HWND window_ = nullptr;
  RECT first_rect_{};
};

// Milliseconds of the day now, in the log's clock (UTC+8), as LogTime gives them.
long LogClockNow();
// Milliseconds from `from` to `to`, both of LogTime or LogClockNow (across
// midnight too).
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

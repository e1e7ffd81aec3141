// Test driver of the installer's window: starts a test build of the installer
// (one with the kit's test seam), reads its controls, clicks them, types the
// install folder and answers its message boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace setup_window {

// One control as the test seam dumps it.
struct Control {
  std::string kind;
  bool visible = false;  // its own flag
  bool shown = false;    // it and every parent visible
  bool enabled = false;
  int selected = -1;     // options only
  int value = -1;        // progress only
  std::string text;      // UTF-8
};
using Controls = std::map<std::string, Control>;

// Text of a message box read by msgbox_tool; exit_code 0 when it was found.
struct Box {
  DWORD exit_code = 0xFFFFFFFF;
  std::string text;
};
// Waits up to `wait_ms` for a box with `caption`, reads it and presses the
// button of id `button` (IDOK, IDYES...).
Box AnswerBox(const std::wstring& caption, int button = IDOK, DWORD wait_ms = 20000);

// The program beside the test program.
std::wstring ProgramBeside(const wchar_t* name);

class SetupWindow {
 public:
  // Starts `program` (a full path; by default the test build beside the test
  // program); it inherits this process's environment.
  explicit SetupWindow(const std::wstring& program = ProgramBeside(L"LumoraSetup_testseam.exe"));
  // Ends the installer when it still runs.
  ~SetupWindow();
  SetupWindow(const SetupWindow&) = delete;
  SetupWindow& operator=(const SetupWindow&) = delete;

  // Waits for the window (class "UIKVInstallMainFrame" of this process) and
  // for its message loop.
  bool WaitForWindow(DWORD ms = 60000);
  HWND hwnd() const { return window_; }
  DWORD pid() const { return info_.dwProcessId; }

  Controls Dump();
  bool Click(const std::wstring& name);
  // For clicks that open a modal box.
  bool PostClick(const std::wstring& name);
  // Types into the install folder field.
  bool SetFolderText(const std::wstring& text);
  // Polls the dump until `ready` holds; false after `ms`.
  bool WaitUntil(const std::function<bool(const Controls&)>& ready, DWORD ms);

  // A dialog box the window owns (the folder dialog), waiting up to `ms`.
  HWND WaitForOwnedDialog(DWORD ms = 20000);

  // Saves the window's client area as the installer paints it (PNG), before
  // the window takes its next posted message.
  bool Screenshot(const std::wstring& path);

  RECT WindowRect() const;
  bool Running() const;
  bool WaitForExit(DWORD ms);

 private:
  PROCESS_INFORMATION info_ = {};
  HWND window_ = nullptr;
  std::wstring dump_path_;
};

// The texts of a window's children, in their order.
std::vector<std::wstring> ChildTexts(HWND parent);

// Wine reports Windows XP to the test build of the installer while it lives.
class WindowsXpForTestBuild {
 public:
  WindowsXpForTestBuild();
  ~WindowsXpForTestBuild();
  WindowsXpForTestBuild(const WindowsXpForTestBuild&) = delete;
  WindowsXpForTestBuild& operator=(const WindowsXpForTestBuild&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Ends the processes named `exe` that `parent` started.
void EndChildren(DWORD parent, const wchar_t* exe);

}  // namespace setup_window

// Test driver of the installer's window: starts a test build of the installer
// (one with the kit's test seam), reads its controls, clicks them, types the
// install folder and answers its message boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "box_answer.h"
#include "child_process.h"
#include "program_dir.h"
#include "ui_test_seam.h"

namespace setup_window {

using Controls = DuiLib::testseam::Controls;

class SetupWindow {
 public:
  // Starts `program` (a full path; by default the test build beside the test
  // program); it inherits this process's environment.
  explicit SetupWindow(
      const std::wstring& program = lumora_test::BesideProgram(L"LumoraSetup_testseam.exe"));
  // Ends the installer when it still runs.
  ~SetupWindow();
  SetupWindow(const SetupWindow&) = delete;
  SetupWindow& operator=(const SetupWindow&) = delete;

  // Waits for the window (class "UIKVInstallMainFrame" of this process) and
  // for its message loop.
  bool WaitForWindow(DWORD ms = 60000);
  HWND hwnd() const { return window_; }
  DWORD pid() const { return process_.pid(); }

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
  bool Running() const { return process_.Running(); }
  bool WaitForExit(DWORD ms) { return process_.WaitForExit(ms); }
  DWORD ExitCode() const { return process_.ExitCode(); }

 private:
  lumora_test::ChildProcess process_;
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

}  // namespace setup_window

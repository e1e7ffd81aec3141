// The uninstaller as a process: its window driven through the kit's test
// seam, and its log.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui_test_seam.h"
#include "uninstall_test_support.h"

namespace uninstall_test {

using Controls = DuiLib::testseam::Controls;

// The log's stage lines of a whole uninstallation of the registered folder
// `install` by an uninstaller running inside it (the folder is tried twice).
std::vector<std::string> StageLines(const std::wstring& install);

class Uninstaller {
 public:
  // Started in the current folder `current_folder` (empty: the test's).
  explicit Uninstaller(const std::wstring& exe, const std::wstring& current_folder = std::wstring());

  ChildProcess& process() { return process_; }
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
  // The log clock's time of the first line holding `text`; -1 if none.
  long LogTime(const std::string& text);

 private:
  ChildProcess process_;
  HWND window_ = nullptr;
  RECT first_rect_{};
};

}  // namespace uninstall_test

// Message boxes of a program under test, read and answered through
// msgbox_tool (built beside the test program).
#pragma once

#include <windows.h>

#include <string>

namespace lumora_test {

struct BoxAnswer {
  DWORD exit_code = 0xFFFFFFFF;  // msgbox_tool's: 0 when the box was found and answered
  std::string text;              // the box's text, UTF-8, without the line end
};

// Waits up to `wait_ms` for a box with `caption`, reads it and presses the
// button of id `button` (IDOK, IDYES...).
BoxAnswer AnswerBox(const std::wstring& caption, int button = IDOK, DWORD wait_ms = 20000);

// msgbox_tool with `arguments`: its exit code and everything it printed.
BoxAnswer RunMsgboxTool(const std::wstring& arguments, DWORD wait_ms = 30000);

}  // namespace lumora_test

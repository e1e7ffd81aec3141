// Test builds only: a registered window message through which a test drives
// a kit window from outside. The controls have no windows of their own.
//
//   SendMessage(window, Message(), kDump, atom)   atom names a file: every
//       named control's state is written to it, one UTF-8 line each:
//       name TAB class TAB visible=0|1 TAB shown=0|1 TAB enabled=0|1
//       TAB selected=0|1|- TAB value=N|- TAB text=T
//       (T with \\, \t, \r and \n escaped); answers 1, or 0 on failure.
//   SendMessage(window, Message(), kClick, atom)  atom names a control: it is
//       clicked as by the mouse (shown and enabled buttons and options only);
//       answers 1 when it was clicked. Post the message when the click opens
//       a modal box.
// The atom is a global atom that the window deletes.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace DuiLib {

class CPaintManagerUI;

namespace testseam {

constexpr wchar_t kMessageName[] = L"LumoraDuiLibTestSeam";
enum Command : WPARAM { kDump = 1, kClick = 2 };

UINT Message();
LRESULT Handle(CPaintManagerUI& manager, WPARAM command, LPARAM atom);

// Client side, for test programs.
bool Dump(HWND window, const std::wstring& path);
bool Click(HWND window, const std::wstring& control_name);
bool PostClick(HWND window, const std::wstring& control_name);

// One control's state as a dump gives it.
struct ControlState {
  std::wstring kind;     // its class
  bool visible = false;  // its own flag
  bool shown = false;    // it and every parent visible
  bool enabled = false;
  int selected = -1;  // options only
  int value = -1;     // progress only
  std::wstring text;
};
using Controls = std::map<std::wstring, ControlState>;

// The controls of a dump's UTF-8 text; malformed lines are skipped.
Controls ParseDump(const std::string& utf8);
// Dumps the window's controls through `scratch_file` (deleted after) and
// reads them; empty when the window does not answer.
Controls ReadControls(HWND window, const std::wstring& scratch_file);

}  // namespace testseam
}  // namespace DuiLib

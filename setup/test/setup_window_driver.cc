#include "setup_window_driver.h"

#include <cstdio>
#include <vector>

#include "process_window.h"
#include "registry_util.h"
#include "setup_test_build.h"
#include "temp_paths.h"
#include "wait_for.h"

namespace setup_window {
namespace {

BOOL CALLBACK AddChildText(HWND child, LPARAM param) {
  wchar_t text[512] = {};
  ::GetWindowTextW(child, text, 512);
  reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(text);
  return TRUE;
}

constexpr wchar_t kTestBuildAppDefaults[] =
    L"Software\\Wine\\AppDefaults\\LumoraSetup_testseam.exe";

}  // namespace

SetupWindow::SetupWindow(const std::wstring& exe)
    : process_(lumora_test::QuotedCommand(exe)),
      dump_path_(lumora_test::UniqueTempPath(L"setup_window_dump") + L".txt") {
  if (!process_.started())
    fprintf(stderr, "setup window: cannot start %ls (error %lu)\n", exe.c_str(), ::GetLastError());
}

SetupWindow::~SetupWindow() = default;

bool SetupWindow::WaitForWindow(DWORD ms) {
  window_ = lumora_test::WaitForProcessWindow(process_.pid(), L"UIKVInstallMainFrame", ms,
                                              process_.handle());
  if (window_) return true;
  const DWORD code = process_.ExitCode();
  if (process_.started() && code != STILL_ACTIVE)
    fprintf(stderr, "setup window: the program ended with exit code 0x%lx before its window showed\n", code);
  return false;
}

Controls SetupWindow::Dump() { return DuiLib::testseam::ReadControls(window_, dump_path_); }

bool SetupWindow::Click(const std::wstring& name) {
  return window_ && DuiLib::testseam::Click(window_, name);
}

bool SetupWindow::PostClick(const std::wstring& name) {
  return window_ && DuiLib::testseam::PostClick(window_, name);
}

bool SetupWindow::SetFolderText(const std::wstring& text) {
  HWND edit = window_ ? ::FindWindowExW(window_, nullptr, L"Edit", nullptr) : nullptr;
  DWORD_PTR result = 0;
  return edit && ::SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                       SMTO_NORMAL, 10000, &result) &&
         result == TRUE;
}

bool SetupWindow::WaitUntil(const std::function<bool(const Controls&)>& ready, DWORD ms) {
  return lumora_test::WaitFor([&] { return ready(Dump()); }, ms, 100);
}

HWND SetupWindow::WaitForOwnedDialog(DWORD ms) {
  const DWORD start = ::GetTickCount();
  do {
    const HWND owner = window_;
    const HWND found = lumora_test::FindTopWindow([owner](HWND window) {
      wchar_t name[64] = {};
      ::GetClassNameW(window, name, 64);
      return wcscmp(name, L"#32770") == 0 && ::GetWindow(window, GW_OWNER) == owner &&
             ::IsWindowVisible(window);
    });
    if (found) return found;
    ::Sleep(50);
  } while (window_ && ::GetTickCount() - start < ms);
  return nullptr;
}

std::vector<std::wstring> ChildTexts(HWND parent) {
  std::vector<std::wstring> texts;
  ::EnumChildWindows(parent, AddChildText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

bool SetupWindow::Screenshot(const std::wstring& path) {
  ::DeleteFileW(path.c_str());
  const ATOM atom = ::GlobalAddAtomW(path.c_str());
  if (!window_ || !atom) return false;
  DWORD_PTR ignored = 0;
  if (!::SendMessageTimeoutW(window_, ::RegisterWindowMessageW(kScreenshotMessageName), 0, atom,
                             SMTO_NORMAL, 20000, &ignored)) {
    ::GlobalDeleteAtom(atom);
    return false;
  }
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}


WindowsXpForTestBuild::WindowsXpForTestBuild()
    : ok_(RegWriteString(HKEY_CURRENT_USER, kTestBuildAppDefaults, L"Version", L"winxp")) {}

WindowsXpForTestBuild::~WindowsXpForTestBuild() {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kTestBuildAppDefaults);
}

RECT SetupWindow::WindowRect() const {
  RECT rc = {};
  if (window_) ::GetWindowRect(window_, &rc);
  return rc;
}

}  // namespace setup_window

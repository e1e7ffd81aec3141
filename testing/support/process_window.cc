#include "process_window.h"

namespace lumora_test {
namespace {

BOOL CALLBACK VisitTopWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<std::pair<const std::function<bool(HWND)>*, HWND>*>(param);
  if (!(*search->first)(window)) return TRUE;
  search->second = window;
  return FALSE;
}

}  // namespace

HWND FindTopWindow(const std::function<bool(HWND)>& match) {
  std::pair<const std::function<bool(HWND)>*, HWND> search(&match, nullptr);
  ::EnumWindows(VisitTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

HWND FindProcessWindow(DWORD pid, const wchar_t* window_class, const wchar_t* title) {
  for (HWND window = ::FindWindowExW(nullptr, nullptr, window_class, title); window;
       window = ::FindWindowExW(nullptr, window, window_class, title)) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == pid) return window;
  }
  return nullptr;
}

HWND WaitForProcessWindow(DWORD pid, const wchar_t* window_class, DWORD ms, HANDLE process) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    const HWND found = FindProcessWindow(pid, window_class);
    // Answered once the message loop runs: the window is placed by then.
    DWORD_PTR ignored = 0;
    if (found && ::IsWindowVisible(found) &&
        ::SendMessageTimeoutW(found, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored)) {
      return found;
    }
    if (process && ::WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return nullptr;
    if (::GetTickCount() - start >= ms) return nullptr;
    ::Sleep(50);
  }
}

}  // namespace lumora_test

// The test builds' shell windows: with LUMORA_TEST_DESKTOP_SHELL=none in the
// environment no desktop shell answers, as when none runs; otherwise the
// signed-in user's desktop shell is asked as in the shipped program.
#include <windows.h>

#include <cwchar>

#include "shell_windows.h"

HRESULT CreateShellWindows(IShellWindows** windows) {
  wchar_t value[8] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"LUMORA_TEST_DESKTOP_SHELL", value, 8);
  if (length > 0 && length < 8 && wcscmp(value, L"none") == 0) {
    *windows = nullptr;
    return REGDB_E_CLASSNOTREG;
  }
  return ::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                            reinterpret_cast<void**>(windows));
}

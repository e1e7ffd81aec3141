#include "shell_windows.h"

HRESULT CreateShellWindows(IShellWindows** windows) {
  return ::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                            reinterpret_cast<void**>(windows));
}

// COM is never initialised by the fuzzed units.
#pragma once

#include <windows.h>

inline HRESULT CoInitializeEx(void*, DWORD) { return E_FAIL; }
inline void CoUninitialize() {}

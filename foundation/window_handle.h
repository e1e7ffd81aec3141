// Window handles as the 32-bit numbers that packets carry. Windows keeps a
// window handle within 32 significant bits, sign-extended in a 64-bit
// process, so the number round-trips in both builds.
#pragma once

#include <windows.h>

#include <cstdint>

inline HWND WindowFromWire(int32_t value) { return static_cast<HWND>(LongToHandle(value)); }

inline int32_t WindowToWire(HWND window) { return HandleToLong(window); }

#include "crash_dump.h"

void LockExceptionFilter() {
  HMODULE kernel32 = LoadLibraryW(L"kernel32.dll");
  if (!kernel32) return;
  auto* target = reinterpret_cast<void*>(GetProcAddress(kernel32, "SetUnhandledExceptionFilter"));
  if (!target) return;
#if defined(_M_X64) || defined(__x86_64__)
  // xor eax, eax; ret: returns 0 (the argument came in a register).
  static const BYTE kStub[] = {0x33, 0xC0, 0xC3};
#else
  // xor eax, eax; ret 4: returns 0 and drops its one stack argument.
  static const BYTE kStub[] = {0x33, 0xC0, 0xC2, 0x04, 0x00};
#endif
  DWORD protection = 0;
  if (!VirtualProtect(target, sizeof(kStub), PAGE_EXECUTE_READWRITE, &protection)) return;
  WriteProcessMemory(GetCurrentProcess(), target, kStub, sizeof(kStub), nullptr);
  VirtualProtect(target, sizeof(kStub), protection, &protection);
  FlushInstructionCache(GetCurrentProcess(), target, sizeof(kStub));
}

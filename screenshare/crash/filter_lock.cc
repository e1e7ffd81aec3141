#include "crash_dump.h"

void LockExceptionFilter() {
  HMODULE kernel32 = LoadLibraryW(L"kernel32.dll");
  if (!kernel32) return;
  auto* target = reinterpret_cast<void*>(GetProcAddress(kernel32, "SetUnhandledExceptionFilter"));
  if (!target) return;
  // xor eax, eax; ret 4: returns 0 and drops its one stack argument.
  static const BYTE kStub[] = {0x33, 0xC0, 0xC2, 0x04, 0x00};
  DWORD protection = 0;
  if (!VirtualProtect(target, sizeof(kStub), PAGE_EXECUTE_READWRITE, &protection)) return;
  WriteProcessMemory(GetCurrentProcess(), target, kStub, sizeof(kStub), nullptr);
  VirtualProtect(target, sizeof(kStub), protection, &protection);
  FlushInstructionCache(GetCurrentProcess(), target, sizeof(kStub));
}

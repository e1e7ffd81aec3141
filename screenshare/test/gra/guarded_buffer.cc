#include "guarded_buffer.h"

#include <windows.h>

#include <cstdio>

namespace gra_testing {
namespace {

// A fault must fail the test program: unhandled, Wine may end it with exit
// code 0 after its debugger report.
LONG WINAPI ExitOnFault(EXCEPTION_POINTERS* info) {
  std::fprintf(stderr, "fatal exception 0x%08lx at %p\n", info->ExceptionRecord->ExceptionCode,
               info->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

GuardedBuffer::GuardedBuffer(size_t size) : size_(size) {
  static const bool installed = (SetUnhandledExceptionFilter(ExitOnFault), true);
  (void)installed;
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const size_t page = info.dwPageSize;
  const size_t body = (size + page - 1) / page * page;
  region_ = VirtualAlloc(nullptr, body + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!region_) return;
  DWORD old;
  VirtualProtect(static_cast<uint8_t*>(region_) + body, page, PAGE_NOACCESS, &old);
  data_ = static_cast<uint8_t*>(region_) + body - size;
}

GuardedBuffer::~GuardedBuffer() {
  if (region_) VirtualFree(region_, 0, MEM_RELEASE);
}

}  // namespace gra_testing

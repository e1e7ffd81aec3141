// GoogleTest entry for the wide-entry (-municode) test programs.
#include <windows.h>

#include <cstdio>

#include <gmock/gmock.h>

namespace {

// Under Wine a crashed program may exit with code 0 once the debugger is
// done with it; end a crashed test program with a failing code instead.
LONG WINAPI FailOnCrash(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  std::fprintf(stderr, "unhandled exception 0x%08lX at %p\n", static_cast<unsigned long>(code),
               info->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), code ? code : 1);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetUnhandledExceptionFilter(FailOnCrash);
  testing::InitGoogleMock(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Wine 8 sometimes crashes on its own side while a program that used windows
  // and GDI+ unloads its DLLs; the results are in, so end without unloading.
  std::fflush(stdout);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
  return result;
}

// A started stub is up (its window made) once the constructor returns; one
// that is not up is named with what became of it.
#include "stub_process.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "process_window.h"

namespace {

using lumora_test::kProgramUpMs;
using lumora_test::StubProcess;

struct StubCase {
  const char* name;
  const wchar_t* exe;
  const wchar_t* window_class;  // null: no window
  DWORD up_ms;
  UINT end_with;        // ended from outside with this code once up; 0: not
  const wchar_t* ready_delay;  // the stub's delay before it says it is up
  const char* problem;  // null: up
};

TEST(StubProcess, IsUpOnceStartedOrNamedWithWhatBecameOfIt) {
  const StubCase cases[] = {
      {"no window", L"Plain.exe", nullptr, kProgramUpMs, 0, nullptr, nullptr},
      {"with its window", L"Windowed.exe", L"Lumora_StubTestWindow", kProgramUpMs, 0, nullptr,
       nullptr},
      {"ended once up", L"Ended.exe", nullptr, kProgramUpMs, 7, nullptr,
       "stub Ended.exe has ended, exit code 7"},
      // Ended while it waits to say so, well after it started: a program
      // ended while Wine still starts it may hold the test's output open.
      {"not up in time", L"Slow.exe", nullptr, 3000, 0, L"60000",
       "stub Slow.exe not up within 3000 ms while still running (then ended)"},
  };
  lumora_test::ScopedTempDir dir(L"stub_process");
  for (const StubCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetEnvironmentVariableW(L"LUMORA_STUB_READY_DELAY_MS", c.ready_delay);
    StubProcess stub(dir, c.exe, c.window_class, c.up_ms);
    SetEnvironmentVariableW(L"LUMORA_STUB_READY_DELAY_MS", nullptr);
    if (c.end_with) {
      ASSERT_TRUE(stub.Up());
      HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, stub.pid());
      ASSERT_TRUE(process);
      TerminateProcess(process, c.end_with);
      WaitForSingleObject(process, 10000);
      CloseHandle(process);
    }
    if (c.problem) {
      EXPECT_EQ(stub.Problem(), c.problem);
      EXPECT_FALSE(stub.Up());
      EXPECT_FALSE(stub.Running());
      continue;
    }
    EXPECT_TRUE(stub.Up());
    if (c.window_class) {
      EXPECT_NE(lumora_test::FindProcessWindow(stub.pid(), c.window_class), nullptr);
    }
  }
}

}  // namespace

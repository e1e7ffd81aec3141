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
  const char* problem;  // null: up
};

TEST(StubProcess, IsUpOnceStartedOrNamedWithWhatBecameOfIt) {
  const StubCase cases[] = {
      {"no window", L"Plain.exe", nullptr, kProgramUpMs, 0, nullptr},
      {"with its window", L"Windowed.exe", L"Lumora_StubTestWindow", kProgramUpMs, 0, nullptr},
      {"ended once up", L"Ended.exe", nullptr, kProgramUpMs, 7, "stub Ended.exe has ended, exit code 7"},
      // No program starts under Wine within a millisecond.
      {"not up in time", L"Slow.exe", nullptr, 1, 0,
       "stub Slow.exe not up within 1 ms while still running (then ended)"},
  };
  lumora_test::ScopedTempDir dir(L"stub_process");
  for (const StubCase& c : cases) {
    SCOPED_TRACE(c.name);
    StubProcess stub(dir, c.exe, c.window_class, c.up_ms);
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

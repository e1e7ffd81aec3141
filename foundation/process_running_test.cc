// wine-prefix: own
// (asks for processes by name: its own wineserver keeps other tests' processes out)
#include "process_running.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include <gtest/gtest.h>

#include "stub_process.h"

using lumora_test::StubProcess;
using lumora_test::ScopedTempDir;

TEST(IsProcessRunning, FindsARunningExecutableWhateverItsCase) {
  ScopedTempDir dir(L"running");
  {
    StubProcess client(dir, L"LuMoRa.exe");
    ASSERT_TRUE(client.Up());
    for (const wchar_t* name : {L"Lumora.exe", L"lumora.exe", L"LUMORA.EXE"}) {
      EXPECT_TRUE(IsProcessRunning(name)) << name;
    }
    const wchar_t* not_running[] = {L"Lumora", L"Lumora.ex", L"Launch.exe", L"", nullptr};
    for (const wchar_t* name : not_running) {
      EXPECT_FALSE(IsProcessRunning(name)) << (name ? name : L"(null)");
    }
  }
  EXPECT_FALSE(IsProcessRunning(L"Lumora.exe"));
}

// Only an entry with process id 0 is passed over, never simply the first one.
TEST(IsProcessRunning, FindsTheFirstEntryOfTheList) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  ASSERT_TRUE(Process32FirstW(snapshot, &entry));
  CloseHandle(snapshot);
  if (entry.th32ProcessID == 0) GTEST_SKIP() << "the first entry is the idle process";
  EXPECT_TRUE(IsProcessRunning(entry.szExeFile)) << entry.szExeFile;
}

// wine-prefix: own
// (stops processes by name: its own wineserver keeps other tests' processes out)
#include "process_kill.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "stub_process.h"

using lumora_test::StubProcess;
using lumora_test::ScopedTempDir;

TEST(KillProcessesByName, EndsEveryProcessOfTheNameWhateverItsCase) {
  ScopedTempDir first(L"kill_a"), second(L"kill_b"), third(L"kill_c");
  StubProcess a(first, L"Lumora.exe");
  StubProcess b(second, L"Lumora.exe");
  StubProcess c(third, L"lumora.EXE");
  StubProcess other(third, L"LumoraOther.exe");
  for (const StubProcess* stub : {&a, &b, &c, &other}) ASSERT_TRUE(stub->Up());

  EXPECT_TRUE(KillProcessesByName(L"LUMORA.exe"));
  // Each was waited for: all have ended by the time the call returns.
  for (const StubProcess* p : {&a, &b, &c}) {
    EXPECT_FALSE(p->Running()) << p->pid();
    EXPECT_EQ(p->ExitCode(), 0u) << p->pid();
  }
  EXPECT_TRUE(other.Running());
}

TEST(KillProcessesByName, NoMatchIsTrueAtOnce) {
  ScopedTempDir dir(L"kill_none");
  StubProcess other(dir, L"Launch.exe");
  ASSERT_TRUE(other.Up());
  const DWORD start = GetTickCount();
  EXPECT_TRUE(KillProcessesByName(L"NoSuchProgram.exe"));
  EXPECT_TRUE(KillProcessesByName(L"Launch"));  // whole names only
  EXPECT_TRUE(KillProcessesByName(L""));
  EXPECT_LT(GetTickCount() - start, 2000u);
  EXPECT_TRUE(other.Running());
}

TEST(KillClientByWindow, EndsOnlyTheClientOwningItsWindows) {
  ScopedTempDir dir_a(L"client_a"), dir_b(L"client_b"), dir_c(L"client_c"), dir_d(L"client_d");
  // The main frame belongs to `main_frame`; `bystander` has the same name but
  // no window; `login` owns the login window under another case of the name.
  StubProcess main_frame(dir_a, L"Lumora.exe", L"Lumora_UIMainFrame");
  StubProcess bystander(dir_b, L"Lumora.exe");
  StubProcess login(dir_c, L"lumora.EXE", L"Lumora_LoginWindow");
  for (const StubProcess* stub : {&main_frame, &bystander, &login}) ASSERT_TRUE(stub->Up());

  EXPECT_TRUE(KillClientByWindow());
  EXPECT_FALSE(main_frame.Running());
  EXPECT_EQ(main_frame.ExitCode(), 0u);
  EXPECT_FALSE(login.Running());
  EXPECT_TRUE(bystander.Running());

  // A window of the client's class in a process of another name is no client.
  StubProcess other(dir_d, L"Launch.exe", L"Lumora_UIMainFrame");
  ASSERT_TRUE(other.Up());
  EXPECT_TRUE(KillClientByWindow());
  EXPECT_TRUE(other.Running());
  EXPECT_TRUE(bystander.Running());
}

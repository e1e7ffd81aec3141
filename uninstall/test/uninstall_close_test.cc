// Closing the window while the worker still runs: a system close is refused
// on the uninstalling page; the close button on the success page hides the
// window, and the program ends only after the worker has finished.
// wine-prefix: own
#include <gtest/gtest.h>

#include <shlobj.h>

#include "fake_installation.h"
#include "process_running.h"
#include "uninstaller_driver.h"

namespace {

using namespace uninstall_test;

TEST(UninstallClose, TheWorkerAlwaysFinishes) {
  FakeInstallation installation;
  // A "Lumora.exe" that keeps coming back after the stop keeps the worker
  // waiting its five seconds.
  std::vector<ChildProcess> client;
  const std::wstring respawn = SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\Respawn\\Lumora.exe";
  ASSERT_TRUE(CopyBinary(L"sample_client_Lumora.exe", respawn));
  auto keep_client_running = [&] {
    if (!IsProcessRunning(L"Lumora.exe")) client.push_back(StartProgram(respawn));
  };
  keep_client_running();
  ASSERT_TRUE(WaitFor([] { return FindWindowW(L"Lumora_UIMainFrame", nullptr) != nullptr; },
                      lumora_test::kProgramUpMs));

  Uninstaller uninstaller(installation.Uninstaller());
  const HWND window = uninstaller.Window();
  ASSERT_TRUE(window);
  ASSERT_TRUE(uninstaller.Click(L"BtnUIGoOn"));
  const DWORD clicked = GetTickCount();
  // Well before the success page (three seconds), even on a loaded machine.
  WaitFor([&] { keep_client_running(); return GetTickCount() - clicked > 300; }, 10000);

  // Alt+F4 on the uninstalling page changes nothing.
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  Sleep(300);
  EXPECT_TRUE(IsWindowVisible(window));
  Controls controls = uninstaller.Dump();
  EXPECT_TRUE(controls[L"VLayUninstallingPanel"].shown);
  EXPECT_FALSE(uninstaller.Click(L"BtnUIClose")) << "disabled while uninstalling";

  ASSERT_TRUE(WaitFor(
      [&] {
        keep_client_running();
        return uninstaller.Dump()[L"HLayUninstallSucc"].shown;
      },
      10000));
  const DWORD success_ms = GetTickCount() - clicked;
  EXPECT_LT(success_ms, 5000u) << "the success page comes at three seconds";
  ASSERT_TRUE(uninstaller.Click(L"BtnUIClose"));
  const DWORD closed = GetTickCount();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(uninstaller.process().Running());

  // The program quits at the worker's end, not on the auto-close timer two
  // seconds later: a second after the worker's last line its window no longer
  // answers (the message loop has ended). Measured inside the program, so a
  // slow process teardown on a loaded machine does not count.
  ASSERT_TRUE(WaitFor([&] { return uninstaller.LogTime("DelRegValueOld end") >= 0; }, 30000));
  Sleep(1000);
  DWORD_PTR ignored = 0;
  EXPECT_FALSE(IsWindow(window) &&
               SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &ignored))
      << "still running its message loop a second after the worker ended";
  ASSERT_TRUE(uninstaller.process().WaitForExit(30000));
  const DWORD ended_ms = GetTickCount() - closed;

  // The worker waited for "Lumora.exe" five seconds and then finished
  // everything before the program ended.
  const long kill_wait = LogClockSpan(uninstaller.LogTime("KillMainProcess"), uninstaller.LogTime("Kill Process end"));
  EXPECT_GE(kill_wait, 4800);
  EXPECT_LT(kill_wait, 7000);
  EXPECT_GE(ended_ms, 1500u);
  const std::vector<std::string> log = uninstaller.LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "DelRegValueOld end");
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kRunKey));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kProductKey));
}

}  // namespace

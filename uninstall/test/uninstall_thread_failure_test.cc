// "Continue" when the worker thread cannot be started: no timed progress and
// no success page, the start page comes back with its buttons, nothing is
// removed and the window can be closed.
// wine-prefix: own
#include <gtest/gtest.h>

#include "fake_installation.h"
#include "uninstaller_driver.h"

namespace {

using namespace uninstall_test;

TEST(UninstallThreadFailure, StartPageComesBackAndNothingIsRemoved) {
  FakeInstallation installation;
  SetEnvironmentVariableW(L"LUMORA_UNINSTALL_NO_THREAD", L"1");
  Uninstaller uninstaller(installation.Uninstaller());
  SetEnvironmentVariableW(L"LUMORA_UNINSTALL_NO_THREAD", nullptr);
  const HWND window = uninstaller.Window();
  ASSERT_TRUE(window);

  ASSERT_TRUE(uninstaller.Click(L"BtnUIGoOn"));
  // Past the three seconds after which the success page would be shown.
  Sleep(3600);
  Controls c = uninstaller.Dump();
  ASSERT_FALSE(c.empty());
  EXPECT_FALSE(c[L"HLayUninstallSucc"].shown);
  EXPECT_FALSE(c[L"VLayUninstallingPanel"].shown);
  EXPECT_TRUE(c[L"HLayUninstallStart"].shown);
  EXPECT_TRUE(c[L"TextUnloadInfo"].shown);
  EXPECT_TRUE(c[L"BtnUIGoOn"].shown);
  EXPECT_TRUE(c[L"BtnUICancelfour"].shown);
  EXPECT_TRUE(c[L"BtnUIClose"].enabled);
  EXPECT_EQ(c[L"ProgressUIUnInstall"].value, 0);
  EXPECT_EQ(c[L"LabelProgress"].text, L"0%");
  EXPECT_TRUE(IsWindowVisible(window));

  // A system close ends the program, which removed nothing.
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(uninstaller.process().WaitForExit(30000));
  EXPECT_EQ(uninstaller.process().ExitCode(), 0u);
  EXPECT_TRUE(Exists(installation.install + L"Launch.exe"));
  EXPECT_TRUE(Exists(installation.DataFolder() + L"\\config.ini"));
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));

  bool logged = false;
  for (const std::string& line : uninstaller.LogLines()) {
    EXPECT_EQ(line.find("KillMainProcess"), std::string::npos) << line;
    if (line.find("uninstall thread not started") != std::string::npos) logged = true;
  }
  EXPECT_TRUE(logged);
}

}  // namespace

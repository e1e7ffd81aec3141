// The installer's silent road puts the client on the machine; the uninstaller
// it placed as "uninst.exe", started from its own folder as the Start-menu
// shortcut and Explorer start it, then removes it through its window.
// wine-prefix: own
#include <gtest/gtest.h>

#include <shlobj.h>

#include "text_convert.h"
#include "ui_language.h"
#include "uninstaller_driver.h"

using lumora_test::Utf8;

namespace {

using namespace uninstall_test;

TEST(UninstallAfterInstall, RemovesWhatTheInstallerWrote) {
  if (!Exists(ProgramDir() + L"LumoraSetup.exe")) GTEST_SKIP() << "this build has no installer";
  ChildProcess setup = StartProgram(ProgramDir() + L"LumoraSetup.exe", L"/Silentinstall");
  ASSERT_TRUE(setup.WaitForExit(240000));
  ASSERT_EQ(setup.ExitCode(), 0u);
  const std::wstring install = SpecialFolder(CSIDL_APPDATA) + L"\\Lumora\\";
  ASSERT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallPath"), install);
  ASSERT_TRUE(Exists(install + L"uninst.exe"));
  const std::wstring version = install + L"1.15.1.44";
  const std::wstring client_lnk =
      SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + (IsEnglishUi() ? L"\\Lumora.lnk" : L"\\LumoraClass.lnk");
  const std::wstring start_menu = SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora";
  ASSERT_TRUE(Exists(client_lnk));
  ASSERT_TRUE(Exists(start_menu));
  const std::wstring data = SpecialFolder(CSIDL_APPDATA) + L"\\LumoraData";
  ASSERT_TRUE(Exists(data + L"\\config.ini"));
  ASSERT_TRUE(WriteFile(data + L"\\testmode.ini", "[test]\r\n"));

  // The installed client runs.
  std::vector<ChildProcess> client;
  client.push_back(StartProgram(install + L"Launch.exe"));
  client.push_back(StartProgram(version + L"\\Lumora.exe"));
  ASSERT_TRUE(WaitFor([] { return FindWindowW(L"Lumora_UIMainFrame", nullptr) != nullptr; }, 30000));

  // The installer placed the shipped uninstaller; the test drives the same
  // program built over the kit's test seam in its place.
  EXPECT_TRUE(SameFile(install + L"uninst.exe", ProgramDir() + L"QenUninstall.exe"));
  ASSERT_TRUE(CopyBinary(L"QenUninstall_testseam.exe", install + L"uninst.exe"));
  Uninstaller uninstaller(install + L"uninst.exe", install);
  ASSERT_TRUE(uninstaller.Window());
  EXPECT_TRUE(uninstaller.Dump()[L"TextProgameRunning"].shown);
  ASSERT_TRUE(uninstaller.RunThrough());
  for (ChildProcess& p : client) EXPECT_TRUE(p.WaitForExit(5000));

  EXPECT_EQ(ListFolder(install), std::vector<std::wstring>{L"uninst.exe"});
  EXPECT_EQ(ListFolder(data), (std::vector<std::wstring>{L"logs", L"testmode.ini"}));
  for (const std::wstring& name : ListFolder(data + L"\\logs")) {
    EXPECT_EQ(name.compare(0, 16, L"LumoraUninstall_"), 0) << Utf8(name);
  }
  EXPECT_FALSE(Exists(client_lnk));
  EXPECT_FALSE(Exists(start_menu));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kRunKey));
  // Kept: the App Paths entry the installer wrote.
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Lumora.exe"));

  EXPECT_EQ(uninstaller.LogLines(), StageLines(install));
}

}  // namespace

// The uninstall manager's stages against the prefix's real folders and
// registry, laid out as the installer leaves them.
// wine-prefix: own
#include "uninstall_mgr.h"

#include <gtest/gtest.h>

#include "fake_installation.h"

namespace {

using namespace uninstall_test;

TEST(UninstallMgr, DataFolderKeepsOnlyAHeldTestModeIni) {
  FakeInstallation installation;
  installation.AddTestModeIni();
  const std::wstring ini = installation.DataFolder() + L"\\testmode.ini";
  EXPECT_EQ(GetTestModeIniPath(), ini);
  {
    CKVUnInstallMgr manager;
    manager.DeleteAppDataDir();
    EXPECT_EQ(ListFolder(installation.DataFolder()), std::vector<std::wstring>{L"testmode.ini"});
    // Held for the rest of the run: nobody deletes it meanwhile.
    EXPECT_FALSE(DeleteFileW(ini.c_str()));
    manager.DeleteAppDataDir();
    EXPECT_TRUE(Exists(ini));
  }
  // Without it the whole folder goes.
  EXPECT_TRUE(DeleteFileW(ini.c_str()));
  WriteFile(installation.DataFolder() + L"\\Cache\\c.bin", "data");
  CKVUnInstallMgr manager;
  manager.DeleteAppDataDir();
  EXPECT_FALSE(Exists(installation.DataFolder()));
}

TEST(UninstallMgr, CommonDataKeepsTheHtmlFolder) {
  FakeInstallation installation;
  CKVUnInstallMgr manager;
  manager.DeleteProgramDataDir();
  EXPECT_FALSE(Exists(installation.program_data));
  EXPECT_TRUE(Exists(installation.common_data + L"\\html\\index.html"));
}

TEST(UninstallMgr, RegistryKeysInTheProgramsView) {
  FakeInstallation installation;
  RegSetString(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Other", L"other.exe");
  CKVUnInstallMgr manager;
  manager.DeleteRegistryKeys();

  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Launch.exe"));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  // 64-bit Windows: the key below the 32-bit view's Run key.
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kRunKey));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE,
                         L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora", RegView::k64));
  lumora::ScopedRegKey run;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                          KEY_READ | KEY_WOW64_32KEY, run.receive()),
            ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(run.get(), L"Other", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);

  // What this stage leaves: the App Paths entry the installer wrote, the URL
  // protocol and the product keys (a later stage).
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Lumora.exe"));
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, kUrlProtocolKey));
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, kProductKey));
}

}  // namespace

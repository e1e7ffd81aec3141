// The build constants as they reach the outside: the built LumoraSetup.exe's
// version record, and the uninstall entry the registration code writes.
// wine-prefix: own
#include "build_constants.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install_mgr.h"
#include "product_names.h"
#include "program_dir.h"
#include "registry_values.h"
#include "version_info.h"

using lumora_test::ProgramDir;

TEST(BuildConstants, VersionRecordOfTheBuiltInstaller) {
  ASSERT_EQ(g_strVersion, L"1.15.1.44");
  const lumora_test::VersionInfo info(ProgramDir() + L"LumoraSetup.exe");
  ASSERT_TRUE(info.loaded());
  const VS_FIXEDFILEINFO* fixed = info.fixed();
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 15u);
  EXPECT_EQ(fixed->dwFileVersionLS, (1u << 16) | 44u);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(info.String(L"FileVersion"), g_strVersion);
  EXPECT_EQ(info.String(L"ProductVersion"), g_strVersion);
}

TEST(BuildConstants, UninstallEntryNamesVersionAndHost) {
  CKVInstallMgr manager;
  manager.SetInstallPath(L"D:\\Apps");
  manager.WriteUninstallInfo();
  using lumora_test::RegString;
  EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion"), L"1.15.1.44");
  EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, L"URLInfoAbout"), g_strMainHost);
  EXPECT_FALSE(g_strMainHost.empty());
}

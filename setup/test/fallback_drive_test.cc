// Run by fallback_drive_test.sh from C:\ of a prefix whose drive D: is a
// small tmpfs (under 50 MB) and which has no Z: drive.
#include <windows.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install_mgr.h"
#include "install_names.h"
#include "installed_state.h"
#include "setup_test_support.h"
#include "sys_util.h"
#include "updater_fake_client.h"

namespace {

class FallbackDrive : public testing::Test {
 protected:
  void SetUp() override {
    uint64_t free_mb = 0;
    ASSERT_EQ(::GetDriveTypeW(L"D:\\"), static_cast<UINT>(DRIVE_FIXED));
    ASSERT_TRUE(GetFreeDiskMB(L"D:\\", &free_mb));
    ASSERT_LT(free_mb, kMinFreeMB);
    // The registered folder lies on the small drive.
    CreateDirTree(L"D:\\Lumora");
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, L"D:\\Lumora\\"));
  }

  std::vector<int> Install() {
    UpdaterFake updater;
    EXPECT_TRUE(updater.Start());
    DWORD exit_code = 1;
    EXPECT_TRUE(RunSilentSetup(L"LumoraSetup.exe", 240000, &exit_code));
    updater.WaitForResults(1, 10000);
    return updater.Results();
  }
};

TEST_F(FallbackDrive, SmallDriveMovesTheInstallationToTheLargestFixedDrive) {
  std::wstring root;
  ASSERT_TRUE(CKVInstallMgr::FindLargestFixedDrive(&root));
  ASSERT_EQ(root, L"C:\\");

  EXPECT_EQ(Install(), std::vector<int>{1});
  EXPECT_TRUE(::PathFileExistsW(L"C:\\Lumora\\1.15.1.44\\Lumora.exe"));
  EXPECT_EQ(HklmText(kUninstallKey, kInstallPathValue), L"C:\\Lumora\\");
  EXPECT_TRUE(ListFiles(L"D:\\Lumora").empty());
}

// C: is not a fixed drive in this run: no drive has the space.
TEST_F(FallbackDrive, NoDriveWithSpaceFailsAndChangesNothing) {
  ASSERT_NE(::GetDriveTypeW(L"C:\\"), static_cast<UINT>(DRIVE_FIXED));
  std::wstring root;
  EXPECT_FALSE(CKVInstallMgr::FindLargestFixedDrive(&root));

  EXPECT_EQ(Install(), std::vector<int>{0});
  EXPECT_TRUE(ListFiles(L"D:\\Lumora").empty());
  EXPECT_EQ(HklmText(kUninstallKey, kInstallPathValue), L"D:\\Lumora\\");
}

}  // namespace

#include "build_constants.h"

#include <gtest/gtest.h>

TEST(BuildConstants, VersionFolderSitsInTheInstallFolder) {
  EXPECT_EQ(g_strVersion, L"1.15.1.44");
  EXPECT_EQ(L"D:\\Apps\\Lumora\\" + g_strVersion + L"\\", L"D:\\Apps\\Lumora\\1.15.1.44\\");
  EXPECT_FALSE(g_strMainHost.empty());
}

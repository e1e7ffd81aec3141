// No registered install folder: the uninstaller's own folder is removed only
// when it is the product's.
// wine-prefix: own
#include <gtest/gtest.h>

#include "fake_installation.h"
#include "registry_util.h"
#include "text_convert.h"
#include "uninstaller_driver.h"

using lumora_test::Utf8;

namespace {

using namespace uninstall_test;

TEST(UninstallOwnFolder, AForeignFolderKeepsItsFilesTheProductFolderGoes) {
  // Run from a folder of other files, the entry without "InstallPath".
  {
    FakeInstallation installation;
    RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
    const std::wstring tools = L"C:\\Program Files (x86)\\Tools\\";
    ASSERT_TRUE(CopyBinary(L"QenUninstall_testseam.exe", tools + L"uninst.exe"));
    ASSERT_TRUE(WriteFile(tools + L"notes.txt", "mine"));
    ASSERT_TRUE(WriteFile(tools + L"sub\\data.bin", "mine"));
    Uninstaller uninstaller(tools + L"uninst.exe");
    ASSERT_TRUE(uninstaller.RunThrough());

    EXPECT_EQ(ListFolder(tools), (std::vector<std::wstring>{L"notes.txt", L"sub", L"uninst.exe"}));
    EXPECT_TRUE(Exists(tools + L"sub\\data.bin"));
    const std::vector<std::string> log = uninstaller.LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "regedit path=");
    EXPECT_EQ(log[1], "command=" + Utf8(tools));
    bool refused = false;
    for (const std::string& line : log) refused = refused || line.rfind("DeleteDirectory refused", 0) == 0;
    EXPECT_TRUE(refused);
  }
  // Run from the product folder itself: it goes, up to the running file.
  {
    FakeInstallation installation;
    RegSetString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallPath", L"C:\\NoSuchFolder\\");
    Uninstaller uninstaller(installation.Uninstaller());
    ASSERT_TRUE(uninstaller.RunThrough());
    const std::vector<std::string> log = uninstaller.LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "command=" + Utf8(installation.install));
    ExpectUninstalled(installation, false);
    EXPECT_EQ(ListFolder(installation.install), std::vector<std::wstring>{L"uninst.exe"});
  }
}

}  // namespace

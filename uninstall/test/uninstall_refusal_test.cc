// An uninstall entry whose "InstallPath" names a root or a system folder:
// nothing of it is deleted, the refusal is logged, the rest of the
// uninstallation goes on.
// wine-prefix: own
#include <gtest/gtest.h>

#include <shlobj.h>

#include "fake_installation.h"
#include "text_convert.h"
#include "uninstaller_driver.h"

using lumora_test::Utf8;

namespace {

using namespace uninstall_test;

bool Logged(const std::vector<std::string>& log, const std::string& text) {
  for (const std::string& line : log) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(UninstallRefusal, RootAndSystemFolders) {
  const std::wstring system = SpecialFolder(CSIDL_SYSTEM) + L"\\";
  ASSERT_TRUE(WriteFile(L"C:\\lumora_marker.txt", "stays"));
  for (const std::wstring& target : {std::wstring(L"C:\\"), system}) {
    FakeInstallation installation;
    RegSetString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallPath", target);
    Uninstaller uninstaller(installation.Uninstaller());
    ASSERT_TRUE(uninstaller.RunThrough());

    const std::vector<std::string> log = uninstaller.LogLines();
    EXPECT_TRUE(Logged(log, "regedit path=" + Utf8(target)));
    EXPECT_TRUE(Logged(log, "DeleteDirectory refused \"" + Utf8(target) + "\""));
    EXPECT_FALSE(Logged(log, "not Empty, try again"));
    EXPECT_TRUE(Logged(log, "DelRegValueOld end"));
    EXPECT_TRUE(Exists(L"C:\\lumora_marker.txt"));
    EXPECT_TRUE(Exists(system + L"kernel32.dll"));
    EXPECT_TRUE(Exists(L"C:\\windows\\win.ini"));
    // The real install folder was not named, so it stays; the rest is gone.
    EXPECT_TRUE(Exists(installation.install + L"Launch.exe"));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(Exists(installation.start_menu));
  }
}

}  // namespace

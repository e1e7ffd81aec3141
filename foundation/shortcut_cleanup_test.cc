// The shortcut cleanup on the prefix's real desktops and Start menu.
// wine-prefix: own
#include "shortcut_cleanup.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

#include "scratch_dir.h"

namespace {

std::wstring Folder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE);
  return path;
}

TEST(ShortcutCleanup, RemovesBothNamesFromBothDesktopsAndTheStartMenuFolder) {
  const std::wstring common = Folder(CSIDL_COMMON_DESKTOPDIRECTORY);
  const std::wstring user = Folder(CSIDL_DESKTOPDIRECTORY);
  const std::wstring programs = Folder(CSIDL_COMMON_PROGRAMS);
  for (const std::wstring& desktop : {common, user}) {
    ASSERT_TRUE(lumora_test::WriteWholeFile(desktop + L"\\Lumora.lnk", "x"));
    ASSERT_TRUE(lumora_test::WriteWholeFile(desktop + L"\\LumoraClass.lnk", "x"));
    ASSERT_TRUE(lumora_test::WriteWholeFile(desktop + L"\\Lumora Other.lnk", "x"));
  }
  ASSERT_TRUE(CreateDirectoryW((programs + L"\\Lumora").c_str(), nullptr));
  ASSERT_TRUE(lumora_test::WriteWholeFile(programs + L"\\Lumora\\Lumora.lnk", "x"));
  ASSERT_TRUE(CreateDirectoryW((programs + L"\\LumoraTools").c_str(), nullptr));
  // A read-only shortcut goes too.
  SetFileAttributesW((user + L"\\Lumora.lnk").c_str(), FILE_ATTRIBUTE_READONLY);

  DeleteShortcuts();

  for (const std::wstring& desktop : {common, user}) {
    EXPECT_FALSE(lumora_test::Exists(desktop + L"\\Lumora.lnk"));
    EXPECT_FALSE(lumora_test::Exists(desktop + L"\\LumoraClass.lnk"));
    EXPECT_TRUE(lumora_test::Exists(desktop + L"\\Lumora Other.lnk"));
  }
  EXPECT_FALSE(lumora_test::Exists(programs + L"\\Lumora"));
  EXPECT_TRUE(lumora_test::Exists(programs + L"\\LumoraTools"));
  EXPECT_TRUE(lumora_test::Exists(programs));

  // Nothing to remove, and bad names, change nothing.
  DeleteShortcuts();
  DeleteDesktopShortcut(nullptr);
  DeleteDesktopShortcut(L"");
  DeleteDesktopShortcut(L"C:\\windows\\win.ini");
  EXPECT_TRUE(lumora_test::Exists(L"C:\\windows\\win.ini"));
  EXPECT_TRUE(lumora_test::Exists(common));
}

}  // namespace

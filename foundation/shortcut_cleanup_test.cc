// The shortcut cleanup on the prefix's real desktops and Start menu.
// wine-prefix: own
#include "shortcut_cleanup.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

#include "links.h"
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

// A name planted under a shortcut's name is deleted as itself: the file it
// links to keeps its bytes and its read-only attribute.
TEST(ShortcutCleanup, ALinkUnderAShortcutNameLeavesItsTargetAlone) {
  const std::wstring desktop = Folder(CSIDL_COMMON_DESKTOPDIRECTORY);
  lumora_test::ScratchDir scratch(L"shortcut_link");
  const std::wstring target = scratch / L"outside.txt";
  ASSERT_TRUE(lumora_test::WriteWholeFile(target, "outside"));
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::wstring shortcut = desktop + L"\\Lumora.lnk";
  struct Case {
    const char* what;
    bool (*plant)(const std::wstring& link, const std::wstring& target);
  } cases[] = {
      {"hard link", [](const std::wstring& link, const std::wstring& to) {
         return CreateHardLinkW(link.c_str(), to.c_str(), nullptr) != FALSE;
       }},
      {"file link", lumora_test::PlantFileLink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.plant(shortcut, target)) {
      ADD_FAILURE() << "cannot plant a " << c.what << " here";
      continue;
    }
    DeleteDesktopShortcut(L"Lumora.lnk");
    EXPECT_EQ(lumora_test::ReadTextFile(target), "outside");
    EXPECT_EQ(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY,
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    // Where a link can be opened as itself it is gone; Wine follows it and
    // leaves it.
    lumora_test::RemovePlantedLink(shortcut);
    EXPECT_FALSE(lumora_test::Exists(shortcut));
  }
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

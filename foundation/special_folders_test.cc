// wine-prefix: own
// (removes the profile's desktop and Start-menu folders)
#include "special_folders.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>

#include <gtest/gtest.h>

TEST(SpecialFolders, MissingFoldersAreCreated) {
  struct Case {
    bool (*get)(wchar_t*);
    int csidl;
    bool empty;  // in a fresh prefix, so it can be removed first
  } cases[] = {
      {GetCommonDesktopDir, CSIDL_COMMON_DESKTOPDIRECTORY, true},
      {GetDesktopDir, CSIDL_DESKTOPDIRECTORY, true},
      {GetCommonProgramsDir, CSIDL_COMMON_PROGRAMS, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csidl);
    wchar_t want[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathW(nullptr, c.csidl | CSIDL_FLAG_DONT_VERIFY, nullptr,
                               SHGFP_TYPE_CURRENT, want),
              S_OK);
    // Gone, then asked for: back again.
    if (c.empty) {
      ASSERT_TRUE(RemoveDirectoryW(want)) << GetLastError();
      ASSERT_FALSE(PathFileExistsW(want));
    }
    wchar_t got[MAX_PATH] = {};
    ASSERT_TRUE(c.get(got));
    EXPECT_STREQ(got, want);
    EXPECT_TRUE(PathIsDirectoryW(got));
  }
  EXPECT_FALSE(GetDesktopDir(nullptr));
}

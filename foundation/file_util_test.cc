#include "file_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "os_info.h"
#include "link_swap.h"
#include "scratch_dir.h"
#include "users_grant.h"

using lumora_test::Exists;
using lumora_test::ScratchDir;

class FileUtil : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitSysUtil(GetModuleHandleW(nullptr)); }
  ScratchDir scratch_{L"fileutil"};
};

TEST_F(FileUtil, DirTreeCreatesEachLevelGrantedToUsers) {
  const std::wstring x = scratch_ / L"x", y = x + L"\\y", z = y + L"\\z";
  CreateDirTree(z.c_str());
  for (const std::wstring& folder : {x, y, z}) {
    EXPECT_TRUE(Exists(folder));
    lumora_test::ExpectUsersGrant(folder, true);
  }
  // The scratch folder existed: it is not touched.
  lumora_test::ExpectUsersGrant(scratch_.path(), false);

  const std::wstring a = scratch_ / L"a", b = a + L"\\b";
  CreateDirTree((b + L"\\").c_str());
  EXPECT_TRUE(Exists(b));
}

TEST_F(FileUtil, DirTreeIgnoresOverlongPaths) {
  std::wstring path = scratch_ / L"long";
  while (path.size() < MAX_PATH) path += L"\\seg";
  CreateDirTree(path.c_str());
  EXPECT_FALSE(Exists(scratch_ / L"long"));
  CreateParentDir((path + L"\\file.txt").c_str());
  EXPECT_FALSE(Exists(scratch_ / L"long"));
  CreateDirTree(nullptr);
  CreateDirTree(L"nobackslash");
  EXPECT_FALSE(Exists(L"nobackslash"));
}

TEST_F(FileUtil, ParentDirOfAFile) {
  const std::wstring file = scratch_ / L"p\\q\\config.ini";
  CreateParentDir(file.c_str());
  EXPECT_TRUE(Exists(scratch_ / L"p\\q"));
  EXPECT_FALSE(Exists(file));
}

TEST_F(FileUtil, CreateDirWithAccess) {
  const std::wstring one = scratch_ / L"one";
  EXPECT_TRUE(CreateDirWithAccess(one.c_str(), false));
  lumora_test::ExpectUsersGrant(one, true);
  EXPECT_FALSE(CreateDirWithAccess(one.c_str(), false));  // exists already
  EXPECT_FALSE(CreateDirWithAccess(one.c_str(), true));

  const std::wstring deep = scratch_ / L"m\\n\\o";
  EXPECT_FALSE(CreateDirWithAccess(deep.c_str(), false));
  EXPECT_FALSE(Exists(scratch_ / L"m"));
  EXPECT_TRUE(CreateDirWithAccess(deep.c_str(), true));
  lumora_test::ExpectUsersGrant(deep, true);
  lumora_test::ExpectUsersGrant(scratch_ / L"m", true);
}

TEST_F(FileUtil, CreateFileWithAccess) {
  const std::wstring file = scratch_ / L"f\\g\\Active.7z";
  HANDLE no_parents = CreateFileWithAccess(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr, false);
  EXPECT_EQ(no_parents, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(Exists(scratch_ / L"f"));

  HANDLE opened = CreateFileWithAccess(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr, true);
  ASSERT_NE(opened, INVALID_HANDLE_VALUE);
  CloseHandle(opened);
  lumora_test::ExpectUsersGrant(file, true);
  lumora_test::ExpectUsersGrant(scratch_ / L"f\\g", true);

  // Opening for reading never creates folders.
  const std::wstring missing = scratch_ / L"r\\s.txt";
  EXPECT_EQ(CreateFileWithAccess(missing.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr, true),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(Exists(scratch_ / L"r"));
}

TEST_F(FileUtil, ForceDeleteFileClearsReadOnly) {
  const std::wstring file = scratch_ / L"ro.txt";
  ASSERT_TRUE(lumora_test::WriteWholeFile(file, "x"));
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(ForceDeleteFile(file.c_str()));
  EXPECT_FALSE(Exists(file));
  EXPECT_FALSE(ForceDeleteFile(file.c_str()));
}

TEST_F(FileUtil, AFolderSwappedForALinkBeforeItsGrantGrantsNothingThere) {
  if (!lumora_test::FileSystemKeepsDacls()) GTEST_SKIP() << "no DACLs kept here";
  struct Case {
    const char* name;
    void (*make)(const wchar_t* path);
  } cases[] = {
      {"CreateDirTree", [](const wchar_t* path) { CreateDirTree(path); }},
      {"CreateDirWithAccess", [](const wchar_t* path) { CreateDirWithAccess(path, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring outside = scratch_ / (L"outside_" + std::wstring(c.name, c.name + strlen(c.name)));
    ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr));
    const std::wstring made = outside + L"_made";
    {
      lumora_test::ScopedLinkSwap swap(RacePoint::kFolderMade, made, outside, true);
      c.make(made.c_str());
      ASSERT_TRUE(swap.Reached());
      if (!swap.planted()) GTEST_SKIP() << "no folder links here";
    }
    lumora_test::ExpectUsersGrant(outside, false);
    lumora_test::RemovePlantedLink(made);
  }
}

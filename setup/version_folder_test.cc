#include "version_folder.h"

#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include "file_text.h"
#include "payload_test_support.h"
#include "sys_util.h"
#include "temp_paths.h"

using lumora_test::WriteWholeFile;

namespace {

TEST(VersionFolder, NamesThatMayBeDeleted) {
  struct Case {
    const wchar_t* name;
    bool version;
  } cases[] = {
      {L"1.15.1.30", true}, {L"2", true},         {L"10.0", true},    {L"", false},
      {L".", false},        {L"..", false},       {L"1..2", false},   {L".1", false},
      {L"1.", false},       {L"1.15\\x", false},  {L"..\\1", false},  {L"C:1", false},
      {L"1.15.1.a", false}, {L"1 .2", false},     {L"1/2", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsVersionFolderName(c.name), c.version) << testing::PrintToString(std::wstring(c.name));
}

TEST(VersionFolder, DeletesOnlyAnOlderVersionFolderInside) {
  lumora_test::ScopedTempDir temp;
  const std::wstring install = temp.path() + L"\\Lumora\\";
  for (const wchar_t* folder : {L"1.15.1.30", L"1.15.1.44", L"other"}) {
    CreateDirTree((install + folder).c_str());
    ASSERT_TRUE(WriteWholeFile(install + folder + L"\\f.txt", "x"));
  }
  ASSERT_TRUE(WriteWholeFile(temp.path() + L"\\1.2", "beside"));
  HeldFolder held;
  ASSERT_EQ(OpenFolderInParent(install, HeldFolder::kList, &held), NameCheck::kOk);

  EXPECT_FALSE(DeleteOldVersionFolder(held, L"1.15.1.44"));  // the version put in place
  EXPECT_FALSE(DeleteOldVersionFolder(held, L"..\\1.2"));
  EXPECT_FALSE(DeleteOldVersionFolder(held, L"other"));
  EXPECT_FALSE(DeleteOldVersionFolder(held, L"1.15.1.20"));  // missing
  EXPECT_TRUE(DeleteOldVersionFolder(held, L"1.15.1.30"));

  EXPECT_FALSE(::PathFileExistsW((install + L"1.15.1.30").c_str()));
  EXPECT_TRUE(::PathFileExistsW((install + L"1.15.1.44\\f.txt").c_str()));
  EXPECT_TRUE(::PathFileExistsW((install + L"other\\f.txt").c_str()));
  EXPECT_TRUE(::PathFileExistsW((temp.path() + L"\\1.2").c_str()));
}

}  // namespace

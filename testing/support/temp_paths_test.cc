// Scratch folders: made fresh, and gone at the end with everything in them,
// read-only files too, never reaching through a folder link.
#include "temp_paths.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "file_text.h"
#include "scratch_dir.h"

namespace {

using lumora_test::ReadWholeFile;
using lumora_test::ScopedTempDir;
using lumora_test::WriteWholeFile;

TEST(ScopedTempDir, GoesWithEverythingInItReadOnlyFilesToo) {
  std::wstring path;
  {
    ScopedTempDir dir(L"temp_dir_test");
    ASSERT_TRUE(dir.created());
    path = dir.path();
    ASSERT_TRUE(CreateDirectoryW(dir.Path(L"sub").c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(dir.Path(L"sub\\read_only.txt"), "x"));
    ASSERT_TRUE(
        SetFileAttributesW(dir.Path(L"sub\\read_only.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesW(dir.Path(L"sub").c_str(), FILE_ATTRIBUTE_READONLY));
  }
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ScopedTempDir, LeavesWhatAFolderLinkInItPointsTo) {
  ScopedTempDir outside(L"temp_dir_target");
  ASSERT_TRUE(WriteWholeFile(outside.Path(L"keep.txt"), "keep"));
  {
    ScopedTempDir dir(L"temp_dir_test");
    if (!lumora_test::PlantFolderLink(dir.Path(L"link"), outside.path()))
      GTEST_SKIP() << "no folder links here";
  }
  EXPECT_EQ(ReadWholeFile(outside.Path(L"keep.txt")), "keep");
}

TEST(UniqueTempPath, NamesDifferEveryCall) {
  const std::wstring first = lumora_test::UniqueTempPath(L"tag");
  EXPECT_NE(first, lumora_test::UniqueTempPath(L"tag"));
  EXPECT_EQ(first.rfind(lumora_test::TempPath(L"tag_"), 0), 0u);
}

}  // namespace

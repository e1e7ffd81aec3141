#include "data_paths.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include "temp_paths.h"

namespace {

std::wstring AppData() {
  wchar_t folder[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, folder, CSIDL_APPDATA, FALSE);
  return folder;
}

}  // namespace

TEST(DataPaths, FoldersUnderTheUserDataFolder) {
  const std::wstring data = AppData() + L"\\LumoraData";
  ASSERT_GT(AppData().size(), 3u);
  struct Case {
    std::wstring got, want;
  } cases[] = {
      {GetAppDataDir(false), data},
      {GetAppDataDir(true), data + L"\\"},
      {GetLogsDir(true), data + L"\\logs\\"},
      {GetLogsDir(false), data + L"\\logs"},
      {GetCacheDir(false), data + L"\\Cache"},
      {GetUpdateDir(true), data + L"\\update\\"},
      {GetUploadDir(false), data + L"\\upload"},
      {GetConfigIniPath(), data + L"\\config.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

  wchar_t common[MAX_PATH] = {};
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, common, CSIDL_COMMON_APPDATA, FALSE));
  EXPECT_EQ(GetCommonAppDataDir(true), std::wstring(common) + L"\\LumoraData\\");
}

TEST(DataPaths, EnsureDirectoryCreatesMissingParentsOnly) {
  const std::wstring root = lumora_test::UniqueTempPath(L"lumora_paths");
  const std::wstring file = root + L"\\a\\logs\\x.log";

  EXPECT_TRUE(EnsureDirectory(file));
  EXPECT_TRUE(PathIsDirectoryW((root + L"\\a\\logs").c_str()));
  EXPECT_FALSE(PathFileExistsW(file.c_str()));
  EXPECT_TRUE(EnsureDirectory(file));  // folder exists: nothing to do

  EXPECT_FALSE(EnsureDirectory(L""));
  EXPECT_FALSE(EnsureDirectory(std::wstring(300, L'a')));

  RemoveDirectoryW((root + L"\\a\\logs").c_str());
  RemoveDirectoryW((root + L"\\a").c_str());
  RemoveDirectoryW(root.c_str());
}

#include "ini_file.h"

#include <gtest/gtest.h>

#include "link_swap.h"
#include "scratch_dir.h"
#include "users_grant.h"


TEST(IniFile, NewFileIsGrantedExistingFileKeepsItsRights) {
  lumora_test::ScratchDir scratch(L"ini");
  // New file, in a folder that does not exist yet.
  const std::wstring fresh = scratch / L"LumoraData\\config.ini";
  ASSERT_TRUE(WriteIniString(L"UPDATE", L"LumoraNew", L"1.15.1.44", fresh.c_str()));
  lumora_test::ExpectUsersGrant(fresh, true);
  wchar_t value[MAX_PATH] = {};
  EXPECT_EQ(ReadIniString(L"UPDATE", L"LumoraNew", value, MAX_PATH, fresh.c_str()), 9u);
  EXPECT_STREQ(value, L"1.15.1.44");
  EXPECT_EQ(ReadIniString(L"UPDATE", L"LumoraOld", value, MAX_PATH, fresh.c_str()), 0u);
  EXPECT_STREQ(value, L"");

  // Existing file: written, its rights left as they were.
  const std::wstring existing = scratch / L"existing.ini";
  ASSERT_TRUE(lumora_test::WriteWholeFile(existing, "[Default]\r\nLogLevel=3\r\n"));
  ASSERT_TRUE(WriteIniString(L"UPDATE", L"LumoraOld", L"", existing.c_str()));
  lumora_test::ExpectUsersGrant(existing, false);
  EXPECT_EQ(ReadIniString(L"Default", L"LogLevel", value, MAX_PATH, existing.c_str()), 1u);
  const std::string text = lumora_test::ReadTextFile(existing);
  EXPECT_NE(text.find("[UPDATE]"), std::string::npos) << text;
  EXPECT_NE(text.find("LumoraOld="), std::string::npos) << text;
}

TEST(IniFile, NeverWrittenThroughALink) {
  lumora_test::ScratchDir scratch(L"ini_link");
  const std::wstring outside = scratch / L"outside.ini";
  const std::string outside_text = "[Default]\r\nLogLevel=5\r\n";
  ASSERT_TRUE(lumora_test::WriteWholeFile(outside, outside_text));

  const std::wstring linked = scratch / L"linked.ini";
  if (!lumora_test::PlantFileLink(linked, outside)) GTEST_SKIP() << "no file links here";
  EXPECT_FALSE(WriteIniString(L"UPDATE", L"LumoraNew", L"1.15.1.44", linked.c_str()));
  EXPECT_EQ(lumora_test::ReadTextFile(outside), outside_text);
  lumora_test::RemovePlantedLink(linked);
}

TEST(IniFile, ANewFileSwappedForALinkBeforeItsGrantGrantsNothingThere) {
  if (!lumora_test::FileSystemKeepsDacls()) GTEST_SKIP() << "no DACLs kept here";
  lumora_test::ScratchDir scratch(L"ini_grant");
  const std::wstring outside = scratch / L"outside.ini";
  const std::string outside_text = "[Default]\r\nLogLevel=5\r\n";
  ASSERT_TRUE(lumora_test::WriteWholeFile(outside, outside_text));
  const std::wstring fresh = scratch / L"config.ini";
  {
    lumora_test::ScopedLinkSwap swap(RacePoint::kFileWritten, fresh, outside, false);
    EXPECT_TRUE(WriteIniString(L"UPDATE", L"LumoraNew", L"1.15.1.44", fresh.c_str()));
    ASSERT_TRUE(swap.Reached());
    if (!swap.planted()) GTEST_SKIP() << "no file links here";
  }
  lumora_test::ExpectUsersGrant(outside, false);
  EXPECT_EQ(lumora_test::ReadTextFile(outside), outside_text);
  lumora_test::RemovePlantedLink(fresh);
}

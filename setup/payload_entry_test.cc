#include "payload_entry.h"

#include <gtest/gtest.h>

TEST(PayloadEntry, NamesThatStayInsideTheFolder) {
  struct Case {
    const wchar_t* name;
    bool safe;
  } cases[] = {
      {L"Launch.exe", true},
      {L"1.15.1.44\\Lumora.exe", true},
      {L"1.15.1.44\\resources\\语言\\说明.txt", true},
      {L"a\\.hidden\\..x", true},        // dots inside a name are fine
      {L"folder\\", true},
      {L"", false},
      {L"..", false},
      {L".", false},
      {L"..\\x.txt", false},
      {L"a\\..\\..\\x.txt", false},
      {L"a\\.\\x.txt", false},
      {L"a\\...\\x.txt", false},          // Windows trims it to nothing
      {L"a\\.. \\x.txt", false},          // and this one to ".."
      {L"\\x.txt", false},
      {L"\\\\server\\share\\x.txt", false},
      {L"C:\\x.txt", false},
      {L"C:x.txt", false},
      {L"x.txt:stream", false},
      {L"a\\\\x.txt", false},
      {L"a\x01.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeEntryName(c.name), c.safe) << testing::PrintToString(std::wstring(c.name));
}

TEST(PayloadEntry, SlashesBecomeBackslashes) {
  EXPECT_EQ(NormalizeEntryName(L"1.15.1.44/resources/skin/readme.txt"),
            L"1.15.1.44\\resources\\skin\\readme.txt");
  EXPECT_FALSE(IsSafeEntryName(NormalizeEntryName(L"/x.txt")));
  EXPECT_FALSE(IsSafeEntryName(NormalizeEntryName(L"a/../../x.txt")));
}

TEST(PayloadEntry, JoinedPathsStayBelow260Characters) {
  std::wstring path;
  EXPECT_TRUE(JoinEntryPath(L"C:\\Lumora\\", L"Launch.exe", &path));
  EXPECT_EQ(path, L"C:\\Lumora\\Launch.exe");
  EXPECT_TRUE(JoinEntryPath(L"C:\\Lumora", L"Launch.exe", &path));
  EXPECT_EQ(path, L"C:\\Lumora\\Launch.exe");

  const std::wstring folder = L"C:\\" + std::wstring(100, L'f');  // 103 characters
  EXPECT_TRUE(JoinEntryPath(folder, std::wstring(155, L'n'), &path));  // 259
  EXPECT_EQ(path.size(), 259u);
  EXPECT_FALSE(JoinEntryPath(folder, std::wstring(156, L'n'), &path));  // 260: refused whole
  EXPECT_TRUE(path.empty());
}

TEST(PayloadEntry, OnlyTheFourPlainAttributesAreApplied) {
  struct Case {
    DWORD stored, applied;
  } cases[] = {
      {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, 0x7},
      // A Unix-made archive: mode bits above 0x8000, read-only and archive below.
      {0x81A48000u | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, 0x21},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_TEMPORARY,
       FILE_ATTRIBUTE_NORMAL},
      {0, FILE_ATTRIBUTE_NORMAL},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskEntryAttributes(c.stored), c.applied) << std::hex << c.stored;
}

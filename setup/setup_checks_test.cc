// The setup window's checks: versions, folder rules and licence files.
#include "file_text.h"
#include "program_dir.h"
#include "setup_checks.h"
#include "temp_paths.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

using lumora_test::ProgramDir;
using lumora_test::TempPath;
using lumora_test::WriteWholeFile;


namespace {

TEST(SetupChecks, VersionsCompareAsUnsignedNumbers) {
  struct {
    const wchar_t* installed;
    const wchar_t* own;
    bool newer;
  } cases[] = {
      {L"1.15.1.45", L"1.15.1.44", true},
      {L"1.16.0.0", L"1.15.9.9", true},
      {L"1.15.1.44", L"1.15.1.44", false},
      {L"1.15.1.43", L"1.15.1.44", false},
      {L"", L"1.15.1.44", false},
      {L"1.15.10.0", L"1.15.9.0", true},
      // Parts past 2^31 stay above smaller ones (atoi would overflow).
      {L"1.15.3000000000.0", L"1.15.1.44", true},
      {L"1.15.1.44", L"1.15.3000000000.0", false},
      {L"2", L"1.15.1.44", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsVersionNewer(c.installed, c.own), c.newer) << c.installed << " vs " << c.own;
  }
  uint32_t parts[4];
  ParseVersion(L"99999999999.7x.b.4", parts);
  EXPECT_EQ(parts[0], 4294967295u);
  EXPECT_EQ(parts[1], 7u);
  EXPECT_EQ(parts[2], 0u);
  EXPECT_EQ(parts[3], 4u);
}

TEST(SetupChecks, FolderRulesInTheirOrder) {
  const std::wstring root = TempPath(L"setup_checks_" + std::to_wstring(::GetCurrentProcessId()));
  const std::wstring fresh = root + L"\\a\\b\\";
  struct {
    std::wstring folder;
    PathProblem problem;
  } cases[] = {
      {L"Q:\\" + std::wstring(197, L'x'), PathProblem::kNoDrive},  // 200: length passes
      {L"C:\\" + std::wstring(198, L'x'), PathProblem::kTooLong},
      {L"C:\\Lumora" + std::wstring(200, L' '), PathProblem::kTooLong},
      {L"C:", PathProblem::kIncorrect},
      {L"  C:  ", PathProblem::kIncorrect},
      {L"Lumora\\", PathProblem::kIncorrect},
      {L"C:Lumora\\", PathProblem::kIncorrect},
      {L"\\Lumora\\", PathProblem::kIncorrect},
      {L"C:\\Lumora\\..\\", PathProblem::kIncorrect},
      {L"C:\\.\\Lumora\\", PathProblem::kIncorrect},
      {L"C:\\Lumora/../", PathProblem::kIncorrect},
      {L"Q:\\Lumora\\", PathProblem::kNoDrive},
      {fresh, PathProblem::kNone},
      {L"C:\\", PathProblem::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckInstallPath(c.folder), c.problem) << std::string(c.folder.begin(), c.folder.end());
  }
  // The fresh folder was made with its parents.
  EXPECT_TRUE(::RemoveDirectoryW((root + L"\\a\\b").c_str()));
  ::RemoveDirectoryW((root + L"\\a").c_str());
  ::RemoveDirectoryW(root.c_str());

  const BoxText en = PathProblemText(PathProblem::kNoDrive, true);
  EXPECT_STREQ(en.caption, L"setup prompt");
  EXPECT_STREQ(en.text, L"selected disk partitioin is unavailable, please select another disk "
                        L"partition!");
  EXPECT_STREQ(PathProblemText(PathProblem::kIncorrect, false).caption, L"安装程序提示");
}

TEST(SetupChecks, TextFilesReadWholeWithinTheirLimit) {
  const std::wstring utf16 = TempPath(L"setup_checks_utf16.txt");
  // A BOM, "ab" and an odd last byte.
  ASSERT_TRUE(WriteWholeFile(utf16, std::string("\xFF\xFE" "a\0b\0" "c", 7)));
  std::wstring wide = L"kept";
  ASSERT_TRUE(ReadUtf16TextFile(utf16.c_str(), &wide));
  EXPECT_EQ(wide, std::wstring(L"\xFEFF" L"ab"));

  const std::wstring utf8 = TempPath(L"setup_checks_utf8.txt");
  ASSERT_TRUE(WriteWholeFile(utf8, "Licence \xE8\xAE\xB8\xE5\x8F\xAF"));
  std::string bytes;
  ASSERT_TRUE(ReadUtf8TextFile(utf8.c_str(), &bytes));
  EXPECT_EQ(Utf8ToString(bytes.c_str()), L"Licence 许可");
  EXPECT_EQ(Utf8ToString(nullptr), L"");

  // Over 16 MB: refused, the text stays.
  const std::wstring big = TempPath(L"setup_checks_big.txt");
  ASSERT_TRUE(WriteWholeFile(big, std::string(16 * 1024 * 1024 + 1, 'x')));
  std::string kept = "resource";
  EXPECT_FALSE(ReadUtf8TextFile(big.c_str(), &kept));
  EXPECT_EQ(kept, "resource");
  EXPECT_FALSE(ReadUtf8TextFile(TempPath(L"setup_checks_missing.txt").c_str(), &kept));
  for (const auto& path : {utf16, utf8, big}) ::DeleteFileW(path.c_str());

  EXPECT_TRUE(IsFolderEmpty(TempPath(L"setup_checks_nothing\\*.*").c_str()));
  EXPECT_FALSE(IsFolderEmpty((ProgramDir() + L"*.*").c_str()));
}

}  // namespace

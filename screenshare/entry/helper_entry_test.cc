// Runs the helper's entry (around a stand-in controller) as its own process.
// wine-prefix: own
#include <windows.h>
#include <shlwapi.h>

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "data_paths.h"
#include "file_text.h"
#include "folder_list.h"
#include "program_dir.h"
#include "temp_paths.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class HelperEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    marker_ = lumora_test::UniqueTempPath(L"share_entry_marker");
    DeleteFileW(marker_.c_str());
  }
  void TearDown() override { DeleteFileW(marker_.c_str()); }

  // Runs the probe in `mode`; the full exit code.
  DWORD Run(const wchar_t* mode) {
    lumora_test::ChildProcess probe(
        lumora_test::QuotedCommand(lumora_test::BesideProgram(L"share_entry_probe.exe"),
                                   std::wstring(mode) + L" \"" + marker_ + L"\""));
    return probe.WaitForExit(60000) ? probe.ExitCode() : 0xDEADBEEF;
  }

  std::wstring marker_;
};

// The controller is torn down and never destroyed: the probe's destructor
// would end it with 7.
TEST_F(HelperEntryTest, AFailedStartEndsWithMinusOneWithoutTheLoop) {
  EXPECT_EQ(Run(L"fail"), static_cast<DWORD>(-1));
  EXPECT_TRUE(Exists(marker_));  // the controller was torn down
  EXPECT_TRUE(Exists(GetLogsDir(false)));  // made for dumps at start
}

TEST_F(HelperEntryTest, TheLoopEndsWithZeroOnQuit) {
  EXPECT_EQ(Run(L"quit"), 0u);
  EXPECT_TRUE(Exists(marker_));
}

// Local time as YYYYMMDDhhmmss, comparable as text.
std::wstring LocalStamp() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  wchar_t text[16];
  _snwprintf(text, 15, L"%04d%02d%02d%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  text[15] = 0;
  return text;
}

TEST_F(HelperEntryTest, ACrashWritesADumpIntoTheLogsFolderMadeAgain) {
  const std::wstring logs = GetLogsDir(false);
  for (const std::wstring& name : lumora_test::ListFolder(logs, L"*.dmp"))
    DeleteFileW((logs + L"\\" + name).c_str());

  const std::wstring before = LocalStamp();
  EXPECT_EQ(Run(L"crash"), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  const std::wstring after = LocalStamp();
  EXPECT_FALSE(Exists(marker_));  // the process ended in the filter

  const std::vector<std::wstring> dumps = lumora_test::ListFolder(logs, L"*.dmp");
  ASSERT_EQ(dumps.size(), 1u);
  const std::string name(dumps[0].begin(), dumps[0].end());
  std::smatch m;
  ASSERT_TRUE(std::regex_match(name, m, std::regex(R"(RiRozuviRerud_dump_1\.15\.1\.44_(\d{8})_(\d{6})\.dmp)")))
      << name;
  const std::string stamp = m[1].str() + m[2].str();
  EXPECT_GE(std::wstring(stamp.begin(), stamp.end()), before);
  EXPECT_LE(std::wstring(stamp.begin(), stamp.end()), after);

  const std::string dump = lumora_test::ReadWholeFile(logs + L"\\" + dumps[0]);
  EXPECT_GT(dump.size(), 32u);
  EXPECT_EQ(dump.substr(0, 4), "MDMP");
}

}  // namespace

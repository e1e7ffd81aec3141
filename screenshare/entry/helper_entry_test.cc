// Runs the helper's entry (around a stand-in controller) as its own process.
// wine-prefix: own
#include <windows.h>
#include <shlwapi.h>

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_paths.h"
#include "dump_test_files.h"

namespace {

using dump_test::DumpsIn;
using dump_test::ReadAll;

std::wstring ProbePath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  PathRemoveFileSpecW(path);
  PathAppendW(path, L"share_entry_probe.exe");
  return path;
}

std::wstring TempFile(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class HelperEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    marker_ = TempFile(L"share_entry_marker_");
    output_ = TempFile(L"share_entry_out_");
    DeleteFileW(marker_.c_str());
  }
  void TearDown() override {
    DeleteFileW(marker_.c_str());
    DeleteFileW(output_.c_str());
  }

  // Runs the probe in `mode`, its standard output into output_; the full exit code.
  DWORD Run(const wchar_t* mode) {
    std::wstring command = L"\"" + ProbePath() + L"\" " + mode + L" \"" + marker_ + L"\"";
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE out = CreateFileW(output_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW si = {sizeof(si)};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out;
    si.hStdError = out;
    PROCESS_INFORMATION pi = {};
    DWORD code = 0xDEADBEEF;
    if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
      if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    }
    CloseHandle(out);
    return code;
  }

  std::wstring marker_;
  std::wstring output_;
};

TEST_F(HelperEntryTest, AFailedStartEndsWithMinusOneWithoutTheLoop) {
  EXPECT_EQ(Run(L"fail"), static_cast<DWORD>(-1));
  EXPECT_TRUE(Exists(marker_));  // the controller was destroyed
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
  for (const std::wstring& name : DumpsIn(logs)) DeleteFileW((logs + L"\\" + name).c_str());

  const std::wstring before = LocalStamp();
  EXPECT_EQ(Run(L"crash"), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  const std::wstring after = LocalStamp();
  EXPECT_FALSE(Exists(marker_));  // the process ended in the filter

  const std::vector<std::wstring> dumps = DumpsIn(logs);
  ASSERT_EQ(dumps.size(), 1u);
  const std::string name(dumps[0].begin(), dumps[0].end());
  std::smatch m;
  ASSERT_TRUE(std::regex_match(name, m, std::regex(R"(RiRozuviRerud_dump_1\.15\.1\.44_(\d{8})_(\d{6})\.dmp)")))
      << name;
  const std::string stamp = m[1].str() + m[2].str();
  EXPECT_GE(std::wstring(stamp.begin(), stamp.end()), before);
  EXPECT_LE(std::wstring(stamp.begin(), stamp.end()), after);

  const std::string dump = ReadAll(logs + L"\\" + dumps[0]);
  EXPECT_GT(dump.size(), 32u);
  EXPECT_EQ(dump.substr(0, 4), "MDMP");
}

}  // namespace

// wine-prefix: own
// Runs logwriter.exe (the real logger in its own process) and decodes its log.
#include <windows.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "data_paths.h"
#include "log_record.h"
#include "logreader.h"
#include "program_dir.h"
#include "temp_paths.h"

namespace {

const char kBeginBanner[] = "===========================LogPrintBegin============================\r\n";
const char kEndBanner[] = "===========================LogPrintEnd==============================\r\n";

int64_t UtcNowMs() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  return static_cast<int64_t>(t.QuadPart / 10000) - 11644473600000LL;
}

// A log line "[Y-M-D h:m:s.ms][tid]message\r\n", its stamp read back as UTC.
struct Line {
  int64_t utc_ms = 0;
  unsigned thread = 0;
  std::string message;
};

bool ParseLine(const std::string& text, Line* line) {
  static const std::regex kLine(
      R"(^\[(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})\.(\d{3})\]\[(\d+)\](.*)\r\n$)");
  std::smatch m;
  if (!std::regex_match(text, m, kLine)) return false;
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(std::stoi(m[1]));
  st.wMonth = static_cast<WORD>(std::stoi(m[2]));
  st.wDay = static_cast<WORD>(std::stoi(m[3]));
  st.wHour = static_cast<WORD>(std::stoi(m[4]));
  st.wMinute = static_cast<WORD>(std::stoi(m[5]));
  st.wSecond = static_cast<WORD>(std::stoi(m[6]));
  st.wMilliseconds = static_cast<WORD>(std::stoi(m[7]));
  FILETIME ft;
  if (!SystemTimeToFileTime(&st, &ft)) return false;
  ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
  // The stamp is UTC+8.
  line->utc_ms = static_cast<int64_t>(t.QuadPart / 10000) - 11644473600000LL - 8 * 3600 * 1000;
  line->thread = static_cast<unsigned>(std::stoul(m[8]));
  line->message = m[9];
  return true;
}

class LogWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.Path(L"nested\\Test.log");
    DeleteFileW(GetConfigIniPath().c_str());
  }
  void TearDown() override { DeleteFileW(GetConfigIniPath().c_str()); }

  void SetConfigLevel(const wchar_t* level) {
    const std::wstring ini = GetConfigIniPath();
    EnsureDirectory(ini);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Default", L"LogLevel", level, ini.c_str()));
  }

  // Runs logwriter with `args` after "--path <log>"; returns its exit code.
  int Run(const std::wstring& args) {
    lumora_test::ChildProcess writer(lumora_test::QuotedCommand(
        lumora_test::BesideProgram(L"logwriter.exe"), L"--path \"" + path_ + L"\" " + args));
    if (!writer.started()) return -1;
    pid_ = writer.pid();
    return writer.WaitForExit(60000) ? static_cast<int>(writer.ExitCode()) : -2;
  }

  logreader::LogFile Decode() {
    logreader::LogFile log;
    EXPECT_TRUE(logreader::ReadLogFile(path_, &log));
    EXPECT_TRUE(log.complete) << log.error << " at " << log.stop_offset;
    return log;
  }

  // The texts of the records between the start banners and the end banner.
  std::vector<std::string> Body(const logreader::LogFile& log) {
    std::vector<std::string> texts;
    for (const auto& r : log.records) texts.push_back(r.Text());
    EXPECT_GE(texts.size(), 3u);
    if (texts.size() < 3) return {};
    EXPECT_EQ(texts.front(), kBeginBanner);
    EXPECT_EQ(texts.back(), kEndBanner);
    return std::vector<std::string>(texts.begin() + 2, texts.end() - 1);
  }

  lumora_test::ScopedTempDir dir_{L"logwriter_test"};
  std::wstring path_;
  DWORD pid_ = 0;
};

TEST_F(LogWriterTest, ThreadsKeepTheirOrderUnderUtcPlus8Stamps) {
  const int64_t before = UtcNowMs();
  ASSERT_EQ(Run(L"--threads 4 --lines 200"), 0);
  const int64_t after = UtcNowMs();

  logreader::LogFile log = Decode();
  ASSERT_GE(log.records.size(), 2u);
  for (const auto& r : log.records) EXPECT_EQ(r.type, 0u);
  const std::string info = log.records[1].Text();
  EXPECT_EQ(info.rfind("PID:[" + std::to_string(pid_) + "] \r\nKVVersion:[1.15.1.44] \r\nCommandLine:[", 0), 0u)
      << info;
  EXPECT_NE(info.find("--threads 4 --lines 200]\r\n"), std::string::npos) << info;

  const std::vector<std::string> body = Body(log);
  ASSERT_EQ(body.size(), 800u);  // the level-2 lines are dropped
  std::map<int, int> next_index;
  std::map<int, unsigned> thread_of;
  for (const std::string& text : body) {
    Line line;
    ASSERT_TRUE(ParseLine(text, &line)) << text;
    EXPECT_GE(line.utc_ms, before - 2000) << text;
    EXPECT_LE(line.utc_ms, after + 2000) << text;
    int worker = -1, index = -1;
    char kind = 0;
    ASSERT_EQ(sscanf(line.message.c_str(), "t%d %c %d", &worker, &kind, &index), 3) << text;
    EXPECT_EQ(kind, index % 2 ? 'w' : 'a');
    EXPECT_EQ(index, next_index[worker]++) << text;
    if (!thread_of.count(worker)) thread_of[worker] = line.thread;
    EXPECT_EQ(thread_of[worker], line.thread);
  }
  EXPECT_EQ(next_index.size(), 4u);
  EXPECT_EQ(thread_of.size(), 4u);
}

TEST_F(LogWriterTest, LogLevelComesFromConfigIni) {
  struct Case {
    const wchar_t* ini_level;  // null: no config.ini
    size_t lines;              // body lines for 1 thread of 4 lines
    bool below_default;
  } cases[] = {{nullptr, 4, false}, {L"3", 4, false}, {L"2", 6, true}, {L"4", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini_level ? c.ini_level : L"absent");
    DeleteFileW(path_.c_str());
    if (c.ini_level) SetConfigLevel(c.ini_level);
    ASSERT_EQ(Run(L"--lines 4"), 0);
    const std::vector<std::string> body = Body(Decode());
    EXPECT_EQ(body.size(), c.lines);
    bool below = false;
    for (const std::string& text : body) below |= text.find("below-default") != std::string::npos;
    EXPECT_EQ(below, c.below_default);
  }
}

TEST_F(LogWriterTest, LongMessagesAreCutAndStillEndWithCrLf) {
  ASSERT_EQ(Run(L"--lines 0 --long 6000"), 0);
  const std::vector<std::string> body = Body(Decode());
  ASSERT_EQ(body.size(), 2u);  // one LogA, one LogW line
  for (const std::string& text : body) {
    EXPECT_EQ(text.size(), 5001u);
    EXPECT_EQ(text.substr(4997), "xx\r\n");
    Line line;
    ASSERT_TRUE(ParseLine(text, &line)) << text.substr(0, 40);
    EXPECT_EQ(line.message.find_first_not_of('x'), std::string::npos);
  }
}

// Writes `count` type-0 records with texts made by `text` at the file's end.
template <typename MakeText>
void AppendRecords(const std::wstring& path, int count, MakeText text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFilePointer(file, 0, nullptr, FILE_END);
  for (int i = 0; i < count; ++i) {
    const std::string line = text(i);
    ASSERT_EQ(WriteLogRecord(line.data(), static_cast<uint32_t>(line.size()), file), 0);
  }
  CloseHandle(file);
}

TEST_F(LogWriterTest, AGrownLogIsTrimmedAtStart) {
  EnsureDirectory(path_);
  AppendRecords(path_, 40, [](int i) { return "head " + std::to_string(i) + "\r\n"; });
  // About 3 MiB of middle records, each 1 KiB.
  AppendRecords(path_, 3072, [](int i) {
    std::string s = "middle " + std::to_string(i) + " ";
    s.resize(1022, '.');
    return s + "\r\n";
  });
  ASSERT_EQ(Run(L"--limit 1 --lines 3"), 0);

  logreader::LogFile log = Decode();
  const auto& r = log.records;
  ASSERT_GT(r.size(), 48u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(r[i].Text(), "head " + std::to_string(i) + "\r\n");
  EXPECT_TRUE(r[40].is_marker());
  EXPECT_EQ(r[40].Text(), "~~~~~~~~~~~~[1]ResetLogSize~~~~~~~~~~~~~~~\r\n");

  // The tail: the last middle records, whole and in order, at most 2 MiB.
  size_t i = 41;
  int first = -1, expected = -1;
  for (; i < r.size() && r[i].Text().rfind("middle ", 0) == 0; ++i) {
    int n = atoi(r[i].Text().c_str() + 7);
    if (first < 0) first = expected = n;
    EXPECT_EQ(n, expected++);
  }
  EXPECT_EQ(expected, 3072);
  const size_t kRecord = 32 + 1024;
  EXPECT_LE((3072 - first) * kRecord, 2u * 1024 * 1024);
  EXPECT_GT((3072 - first + 1) * kRecord, 2u * 1024 * 1024);

  ASSERT_EQ(r.size() - i, 6u);  // two start banners, three lines, end banner
  EXPECT_EQ(r[i].Text(), kBeginBanner);
  EXPECT_EQ(r.back().Text(), kEndBanner);
}

TEST_F(LogWriterTest, ALogThatCannotBeTrimmedGetsNoLines) {
  EnsureDirectory(path_);
  // Over the 1 MB limit in two records: too few to trim.
  AppendRecords(path_, 2, [](int i) { return std::string(600 * 1024, 'a' + i); });
  std::vector<uint8_t> before, after;
  ASSERT_TRUE(logreader::ReadFileBytes(path_, &before));
  ASSERT_EQ(Run(L"--limit 1 --lines 3"), 0);
  ASSERT_TRUE(logreader::ReadFileBytes(path_, &after));
  EXPECT_TRUE(before == after);
}

}  // namespace

#include "log_base.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log_record.h"
#include "log_test_records.h"
#include "temp_paths.h"

namespace {

const char kBegin[] = "===========================LogPrintBegin============================\r\n";
const char kEnd[] = "===========================LogPrintEnd==============================\r\n";

TEST(LogTime, BreaksDownAnyClockValue) {
  struct Case {
    int64_t clock_ms;
    int offset_hours;
    LogTime want;
  } cases[] = {
      {1590687000000, 8, {2020, 5, 29, 1, 30, 0, 0}},  // 17:30 UTC, 28 May 2020
      {1590687000123, 0, {2020, 5, 28, 17, 30, 0, 123}},
      {0, 0, {1970, 1, 1, 0, 0, 0, 0}},
      {-1, 0, {1969, 12, 31, 23, 59, 59, 999}},
      {-1, 8, {1970, 1, 1, 7, 59, 59, 999}},
      {2147483648000, 8, {2038, 1, 19, 11, 14, 8, 0}},  // past 32-bit time_t
      {4107542400000 - 1, 0, {2100, 2, 28, 23, 59, 59, 999}},
      {951825600000, 0, {2000, 2, 29, 12, 0, 0, 0}},
      {-62135596800000, 0, {1, 1, 1, 0, 0, 0, 0}},
      {253402300799999, 0, {9999, 12, 31, 23, 59, 59, 999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock_ms);
    const LogTime t = BreakDownLogTime(c.clock_ms, c.offset_hours);
    EXPECT_EQ(t.year, c.want.year);
    EXPECT_EQ(t.month, c.want.month);
    EXPECT_EQ(t.day, c.want.day);
    EXPECT_EQ(t.hour, c.want.hour);
    EXPECT_EQ(t.minute, c.want.minute);
    EXPECT_EQ(t.second, c.want.second);
    EXPECT_EQ(t.millisecond, c.want.millisecond);
  }
  // The extremes break down without failing.
  EXPECT_GT(BreakDownLogTime(INT64_MAX, 8).year, 9999);
  EXPECT_LT(BreakDownLogTime(INT64_MIN, 8).year, 0);
}

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = lumora_test::UniqueTempPath(L"log_base_test");
  }
  void TearDown() override {
    for (const wchar_t* name : {L"a.log", L"b.log"}) DeleteFileW(Path(name).c_str());
  }
  std::wstring Path(const wchar_t* name) { return base_ + L"_" + name; }

  std::vector<std::string> Texts(const wchar_t* name) {
    std::vector<std::string> texts;
    for (const TestRecord& r : DecodeTestRecords(ReadTestFile(Path(name)))) texts.push_back(r.text);
    return texts;
  }

  // begin banner, start info, `lines`, end banner.
  void ExpectLog(const wchar_t* name, const std::string& version, const std::vector<std::string>& lines) {
    const std::vector<std::string> texts = Texts(name);
    ASSERT_EQ(texts.size(), lines.size() + 3);
    EXPECT_EQ(texts.front(), kBegin);
    EXPECT_EQ(texts[1].rfind("PID:[" + std::to_string(GetCurrentProcessId()) + "] \r\nKVVersion:[" + version +
                                 "] \r\nCommandLine:[",
                             0),
              0u)
        << texts[1];
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(texts[i + 2], lines[i]);
    EXPECT_EQ(texts.back(), kEnd);
  }

  std::wstring base_;
};

TEST_F(LoggerTest, InitKeepsTheFirstFileAndRestartMovesOn) {
  CLogBase logger;
  EXPECT_FALSE(logger.IsActive());
  EXPECT_EQ(logger.Init(nullptr, L"1", 3, 10), E_INVALIDARG);
  ASSERT_EQ(logger.Init(Path(L"a.log").c_str(), L"1.2", 3, 10), 0);
  EXPECT_TRUE(logger.IsActive());
  EXPECT_EQ(logger.GetLogLevel(), 3);
  EXPECT_EQ(logger.Init(Path(L"b.log").c_str(), L"9", 1, 10), 1);
  EXPECT_EQ(GetFileAttributesW(Path(L"b.log").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(logger.GetLogLevel(), 3);
  logger.PrintA("one %d\r\n", 1);

  EXPECT_EQ(logger.Restart(nullptr, L"1", 3, 10), E_INVALIDARG);
  ASSERT_EQ(logger.Restart(Path(L"b.log").c_str(), L"2.0", 5, 10), 0);
  EXPECT_EQ(logger.GetLogLevel(), 5);
  logger.PrintW(L"two %s\r\n", L"w");
  logger.Shutdown();
  EXPECT_FALSE(logger.IsActive());
  logger.PrintA("dropped\r\n");  // no thread: freed, not written

  ExpectLog(L"a.log", "1.2", {"one 1\r\n"});
  ExpectLog(L"b.log", "2.0", {"two w\r\n"});
}

// Holds its thread on kHold until released, so that lines can be queued
// behind a quit message.
class HeldLogger : public CLogBase {
 public:
  static const UINT kHold = WM_APP + 7;
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~HeldLogger() override { CloseHandle(release); }

 protected:
  int OnThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override {
    if (msg == kHold) WaitForSingleObject(release, 10000);
    return CLogBase::OnThreadMessage(msg, wParam, lParam, handled);
  }
};

TEST_F(LoggerTest, LinesQueuedBehindTheQuitAreWrittenBeforeTheEndBanner) {
  HeldLogger logger;
  ASSERT_EQ(logger.Init(Path(L"a.log").c_str(), L"1", 3, 10), 0);
  logger.PrintA("early\r\n");
  ASSERT_TRUE(logger.PostToThread(HeldLogger::kHold, 0, 0));
  ASSERT_TRUE(logger.PostToThread(WM_QUIT, 0, 0));
  std::vector<std::string> lines = {"early\r\n"};
  for (int i = 0; i < 50; ++i) {
    logger.PrintA("late %d\r\n", i);
    lines.push_back("late " + std::to_string(i) + "\r\n");
  }
  SetEvent(logger.release);
  logger.Shutdown();
  ExpectLog(L"a.log", "1", lines);
}

TEST_F(LoggerTest, ALogThatCannotBeOpenedOrTrimmedStaysInactive) {
  // Over the 1 MB limit in two records: too few to trim.
  HANDLE file = CreateFileW(Path(L"a.log").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string big(600 * 1024, 'z');
  for (int i = 0; i < 2; ++i) ASSERT_EQ(WriteLogRecord(big.data(), static_cast<uint32_t>(big.size()), file), 0);
  CloseHandle(file);
  const std::vector<uint8_t> before = ReadTestFile(Path(L"a.log"));

  CLogBase logger;
  EXPECT_EQ(logger.Init(Path(L"a.log").c_str(), L"1", 3, 1), E_FAIL);
  EXPECT_FALSE(logger.IsActive());
  EXPECT_EQ(logger.Restart(Path(L"a.log").c_str(), L"1", 3, 1), 0);  // started, yet inactive
  EXPECT_FALSE(logger.IsActive());
  logger.PrintA("lost\r\n");
  logger.Shutdown();
  EXPECT_TRUE(ReadTestFile(Path(L"a.log")) == before);

  // A folder cannot be opened as the log.
  EXPECT_EQ(logger.Init(base_.substr(0, base_.rfind(L'\\')).c_str(), L"1", 3, 10), E_FAIL);
  logger.Shutdown();
}

TEST_F(LoggerTest, TheSingletonAndItsClock) {
  CLogBase& logger = GetLogger();
  EXPECT_EQ(&logger, &GetLogger());
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  const int64_t unix_ms = static_cast<int64_t>(t.QuadPart / 10000) - 11644473600000LL;
  // Whole seconds at construction, then the tick count: at most a second behind.
  EXPECT_LE(logger.GetCurrentTimeMs(), unix_ms + 100);
  EXPECT_GE(logger.GetCurrentTimeMs(), unix_ms - 1500);
}

}  // namespace

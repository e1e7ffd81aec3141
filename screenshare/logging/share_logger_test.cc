// The helper's logger build: one InitLog form, a settable clock, the level
// filter, and the data folder without the backslash option.
// wine-prefix: own
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_paths.h"
#include "log.h"
#include "log_base.h"
#include "logreader.h"
#include "temp_paths.h"

namespace {

const char kBegin[] = "===========================LogPrintBegin============================\r\n";
const char kEnd[] = "===========================LogPrintEnd==============================\r\n";

class ShareLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = lumora_test::UniqueTempPath(L"share_logger_test") + L".log";
    DeleteFileW(GetConfigIniPath().c_str());
  }
  void TearDown() override {
    GetLogger().Shutdown();
    DeleteFileW(path_.c_str());
    DeleteFileW(GetConfigIniPath().c_str());
  }

  // The texts between the start banners and the end banner.
  std::vector<std::string> Body() {
    logreader::LogFile log;
    EXPECT_TRUE(logreader::ReadLogFile(path_, &log));
    std::vector<std::string> texts;
    for (const auto& r : log.records) texts.push_back(r.Text());
    EXPECT_GE(texts.size(), 3u);
    if (texts.size() < 3) return {};
    EXPECT_EQ(texts.front(), kBegin);
    EXPECT_NE(texts[1].find("KVVersion:[1.15.1.44]"), std::string::npos) << texts[1];
    EXPECT_EQ(texts.back(), kEnd);
    return std::vector<std::string>(texts.begin() + 2, texts.end() - 1);
  }

  std::wstring path_;
};

TEST_F(ShareLoggerTest, LinesFollowTheClockTheClientSets) {
  InitLog(path_.c_str());
  ASSERT_TRUE(GetLogger().IsActive());
  CLogBase& logger = GetLogger();

  EXPECT_TRUE(logger.SetClockTime(0));
  LogA(3, "epoch");
  EXPECT_TRUE(logger.SetClockTime(1590687000));  // 2020-05-28 17:30:00 UTC
  LogW(3, L"client %s", L"time");
  // Out of range: the clock keeps the last time.
  EXPECT_FALSE(logger.SetClockTime(-1));
  EXPECT_FALSE(logger.SetClockTime(CLogBase::kMaxClockSeconds + 1));
  EXPECT_FALSE(logger.SetClockTime(INT64_MIN));
  LogA(3, "kept");
  EXPECT_TRUE(logger.SetClockTime(CLogBase::kMaxClockSeconds));
  LogA(3, "last");
  logger.Shutdown();

  const std::vector<std::string> body = Body();
  ASSERT_EQ(body.size(), 4u);
  // The stamps are UTC+8; a few seconds of ticks may pass between the lines.
  EXPECT_EQ(body[0].substr(0, 19), "[1970-01-01 08:00:0") << body[0];
  EXPECT_EQ(body[1].substr(0, 19), "[2020-05-29 01:30:0") << body[1];
  EXPECT_EQ(body[2].substr(0, 19), "[2020-05-29 01:30:0") << body[2];
  EXPECT_EQ(body[3].substr(0, 19), "[3000-01-01 07:59:5") << body[3];
  const std::string tid = "][" + std::to_string(GetCurrentThreadId()) + "]";
  EXPECT_EQ(body[0].substr(24), tid + "epoch\r\n");
  EXPECT_EQ(body[1].substr(24), tid + "client time\r\n");
  EXPECT_EQ(body[2].substr(24), tid + "kept\r\n");
}

TEST_F(ShareLoggerTest, LogLevelFourSilencesTheLog) {
  const std::wstring ini = GetConfigIniPath();
  EnsureDirectory(ini);
  ASSERT_TRUE(WritePrivateProfileStringW(L"Default", L"LogLevel", L"4", ini.c_str()));
  InitLog(path_.c_str());
  EXPECT_EQ(GetLogger().GetLogLevel(), 4);
  LogA(3, "dropped a");
  LogW(3, L"dropped w");
  GetLogger().Shutdown();
  EXPECT_TRUE(Body().empty());
}

TEST(ShareDataPaths, DataFolderHasNoBackslashOption) {
  wchar_t appdata[MAX_PATH] = {};
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, appdata, CSIDL_APPDATA, FALSE));
  const std::wstring data = std::wstring(appdata) + L"\\LumoraData";
  EXPECT_EQ(GetAppDataDir(), data);
  EXPECT_EQ(GetConfigIniPath(), data + L"\\config.ini");
  EXPECT_EQ(GetLogsDir(true), data + L"\\logs\\");
}

}  // namespace

#include "log.h"

#include <windows.h>
#include <stdio.h>

#include <cstdarg>
#include <memory>
#include <new>
#include <string>

#include "data_paths.h"
#include "log_base.h"
#include "lumora_version.h"

namespace {

const int kDefaultLogLevel = 3;
// Log stamps are in UTC+8.
const int kLogZoneHours = 8;
const char kLineFormatA[] = "[%02d-%02d-%02d %02d:%02d:%02d.%03d][%d]%s\r\n";
const wchar_t kLineFormatW[] = L"[%02d-%02d-%02d %02d:%02d:%02d.%03d][%d]%s\r\n";

int ConfiguredLogLevel() {
  const std::wstring ini = GetConfigIniPath();
  if (ini.empty()) return kDefaultLogLevel;
  return static_cast<int>(GetPrivateProfileIntW(L"Default", L"LogLevel", kDefaultLogLevel, ini.c_str()));
}

int FormatV(char* buffer, size_t limit, const char* format, va_list args) {
  return _vsnprintf(buffer, limit, format, args);
}
int FormatV(wchar_t* buffer, size_t limit, const wchar_t* format, va_list args) {
  return _vsnwprintf(buffer, limit, format, args);
}

template <typename... Args>
void Print(CLogBase& logger, const char*, Args... args) {
  logger.PrintA(kLineFormatA, args...);
}
template <typename... Args>
void Print(CLogBase& logger, const wchar_t*, Args... args) {
  logger.PrintW(kLineFormatW, args...);
}

// Stamps the message (cut to kLineUnits - 1 units) and queues the line, when
// the logger is active and `level` reaches its level.
template <typename Char>
void LogLine(int level, const Char* format, va_list args) {
  if (!format) return;
  CLogBase& logger = GetLogger();
  if (!logger.IsActive() || level < logger.GetLogLevel()) return;
  const LogTime t = BreakDownLogTime(logger.GetCurrentTimeMs(), kLogZoneHours);

  std::unique_ptr<Char[]> message(new (std::nothrow) Char[CLogBase::kLineUnits]());
  if (!message) return;
  FormatV(message.get(), CLogBase::kLineUnits - 1, format, args);
  message[CLogBase::kLineUnits - 1] = 0;

  Print(logger, format, static_cast<int>(t.year), t.month, t.day, t.hour, t.minute, t.second,
        t.millisecond, static_cast<int>(GetCurrentThreadId()), static_cast<const Char*>(message.get()));
}

}  // namespace

#ifdef LUMORA_SHARE_LOGGER
void InitLog(const wchar_t* path) {
  GetLogger().Init(path, LUMORA_VERSION_W, ConfiguredLogLevel(), CLogBase::kDefaultSizeLimitMb);
}
#else
void InitLog(bool restart, const wchar_t* path, int size_limit_mb) {
  const int level = ConfiguredLogLevel();
  CLogBase& logger = GetLogger();
  if (restart) {
    logger.Restart(path, LUMORA_VERSION_W, level, size_limit_mb);
  } else {
    logger.Init(path, LUMORA_VERSION_W, level, size_limit_mb);
  }
}
#endif

void LogA(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogLine(level, format, args);
  va_end(args);
}

void LogW(int level, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  LogLine(level, format, args);
  va_end(args);
}

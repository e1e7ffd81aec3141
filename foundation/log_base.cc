#include "log_base.h"

#include <stdio.h>

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <type_traits>

#include "data_paths.h"
#include "log_record.h"
#ifndef LUMORA_SHARE_LOGGER
#include "log_file_open.h"
#endif

// Constructed before any ordinary static object, so it is ready for a logger
// made during static initialisation and still there when the logger is destroyed.
CLockCS g_logLock __attribute__((init_priority(101)));

namespace {

const UINT_PTR kFlushTimerId = 0x1234;
const UINT kFlushIntervalMs = 2000;
const int64_t kFourGiB = int64_t{1} << 32;

const wchar_t kBeginBanner[] =
    L"===========================LogPrintBegin============================\r\n";
const wchar_t kEndBanner[] =
    L"===========================LogPrintEnd==============================\r\n";
const wchar_t kStartInfoFormat[] = L"PID:[%d] \r\nKVVersion:[%s] \r\nCommandLine:[%s]\r\n";

// Floor division and its non-negative remainder.
int64_t FloorDiv(int64_t value, int64_t divisor, int64_t* remainder) {
  int64_t quotient = value / divisor;
  int64_t rest = value % divisor;
  if (rest < 0) {
    rest += divisor;
    --quotient;
  }
  *remainder = rest;
  return quotient;
}

// Milliseconds since 1970-01-01 00:00 UTC from the system clock.
int64_t UnixTimeMs() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER ticks;
  ticks.LowPart = now.dwLowDateTime;
  ticks.HighPart = now.dwHighDateTime;
  const int64_t kUnixEpochIn100ns = 116444736000000000;
  return (static_cast<int64_t>(ticks.QuadPart) - kUnixEpochIn100ns) / 10000;
}

int FormatV(char* buffer, size_t limit, const char* format, va_list args) {
  return _vsnprintf(buffer, limit, format, args);
}
int FormatV(wchar_t* buffer, size_t limit, const wchar_t* format, va_list args) {
  return _vsnwprintf(buffer, limit, format, args);
}

// Formats a line into a new buffer of kLineUnits + 2 units with a limit of
// kLineUnits; a line that does not fit keeps kLineUnits - 1 units and gets
// CR LF after them. Null when out of memory.
template <typename Char>
Char* FormatLine(const Char* format, va_list args) {
  const int units = CLogBase::kLineUnits;
  auto* line = new (std::nothrow) Char[units + 2]();
  if (!line) return nullptr;
  const int formatted = FormatV(line, units, format, args);
  if (formatted < 0 || formatted >= units) {
    line[units - 1] = '\r';
    line[units] = '\n';
    line[units + 1] = 0;
  }
  return line;
}

std::unique_ptr<wchar_t[]> FormatWideLine(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::unique_ptr<wchar_t[]> line(FormatLine(format, args));
  va_end(args);
  return line;
}

}  // namespace

LogTime BreakDownLogTime(int64_t clock_ms, int offset_hours) {
  int64_t millisecond = 0;
  int64_t seconds = FloorDiv(clock_ms, 1000, &millisecond) + int64_t{offset_hours} * 3600;
  int64_t second_of_day = 0;
  const int64_t days = FloorDiv(seconds, 86400, &second_of_day);

  // Civil date from days since 1970-01-01, in 400-year eras starting 1 March.
  int64_t day_of_era = 0;
  const int64_t era = FloorDiv(days + 719468, 146097, &day_of_era);
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_from_march = (5 * day_of_year + 2) / 153;

  LogTime time;
  time.day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  time.month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  time.year = year_of_era + era * 400 + (time.month <= 2 ? 1 : 0);
  time.hour = static_cast<int>(second_of_day / 3600);
  time.minute = static_cast<int>(second_of_day / 60 % 60);
  time.second = static_cast<int>(second_of_day % 60);
  time.millisecond = static_cast<int>(millisecond);
  return time;
}

CLogBase::CLogBase() {
  const int64_t unix_seconds = UnixTimeMs() / 1000;
  clock_offset_ = unix_seconds * 1000 - static_cast<int64_t>(GetTickCount64());
}

CLogBase::~CLogBase() { Shutdown(); }

int64_t CLogBase::GetCurrentTimeMs() const {
  return static_cast<int64_t>(GetTickCount64()) + clock_offset_.load();
}

#ifdef LUMORA_SHARE_LOGGER
bool CLogBase::SetClockTime(int64_t unix_seconds) {
  if (unix_seconds < 0 || unix_seconds > kMaxClockSeconds) return false;
  clock_offset_ = unix_seconds * 1000 - static_cast<int64_t>(GetTickCount64());
  return true;
}
#endif

int CLogBase::Init(const wchar_t* path, const wchar_t* version, int level, int size_limit_mb) {
  CAutoLock lock(&g_logLock);
  if (!path) return E_INVALIDARG;
  if (active_) return 1;
  if (IsRunning()) Stop();
  Configure(path, version, level, size_limit_mb);
  int result = Start(nullptr, nullptr);
  return (result == 0 && active_) ? 0 : E_FAIL;
}

#ifndef LUMORA_SHARE_LOGGER
int CLogBase::Restart(const wchar_t* path, const wchar_t* version, int level, int size_limit_mb) {
  CAutoLock lock(&g_logLock);
  if (!path) return E_INVALIDARG;
  if (IsRunning()) Stop();
  Configure(path, version, level, size_limit_mb);
  return Start(nullptr, nullptr) == 0 ? 0 : E_FAIL;
}
#endif

void CLogBase::Shutdown() {
  CAutoLock lock(&g_logLock);
  // Inactive first, so that callers stop posting while the queue drains.
  active_ = false;
  Stop();
  active_ = false;
}

void CLogBase::Configure(const wchar_t* path, const wchar_t* version, int level, int size_limit_mb) {
  path_ = path;
  version_ = version ? version : L"";
  level_ = level;
  size_limit_mb_ = size_limit_mb;
}

int64_t CLogBase::SizeLimitBytes() const { return int64_t{size_limit_mb_} * 1048576; }

template <typename Char>
void CLogBase::PostLine(const Char* format, va_list args) {
  if (!format) return;
  Char* line = FormatLine(format, args);
  const WPARAM wide = std::is_same<Char, wchar_t>::value ? 1 : 0;
  if (line && !PostToThread(WM_LOG_LINE, wide, reinterpret_cast<LPARAM>(line))) delete[] line;
}

void CLogBase::PrintA(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PostLine(format, args);
  va_end(args);
}

void CLogBase::PrintW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  PostLine(format, args);
  va_end(args);
}

void CLogBase::WriteLineW(const wchar_t* line) {
  if (!line || file_ == INVALID_HANDLE_VALUE) return;
  const int length = static_cast<int>(wcslen(line));
  if (length == 0) return;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, line, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return;
  std::string text(bytes, '\0');
  WideCharToMultiByte(CP_ACP, 0, line, length, &text[0], bytes, nullptr, nullptr);
  SetFilePointer(file_, 0, nullptr, FILE_END);
  WriteLogRecord(text.data(), static_cast<uint32_t>(text.size()), file_);
}

void CLogBase::WriteLineA(const char* line) {
  if (!line) return;
  const int length = static_cast<int>(strlen(line));
  if (length == 0) return;
  const int units = MultiByteToWideChar(CP_ACP, 0, line, length, nullptr, 0);
  if (units <= 0) return;
  std::wstring wide(units, L'\0');
  MultiByteToWideChar(CP_ACP, 0, line, length, &wide[0], units);
  WriteLineW(wide.c_str());
}

void CLogBase::OnThreadStart(void* param) {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
#ifdef LUMORA_SHARE_LOGGER
  EnsureDirectory(path_);
  file_ = CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
#else
  // Never through a link on the data folder.
  file_ = OpenLogFile(path_);
#endif
  bool active = false;
  if (file_ != INVALID_HANDLE_VALUE) {
    LARGE_INTEGER size;
    const bool too_big = !GetFileSizeEx(file_, &size) || size.QuadPart >= kFourGiB ||
                         size.QuadPart >= SizeLimitBytes();
    active = !too_big || TrimLogFile(file_, kTrimKeepBytes);
    if (active) {
      SetFilePointer(file_, 0, nullptr, FILE_END);
    } else {
      // Nothing goes into a file that could not be trimmed, not even a banner.
      CloseHandle(file_);
      file_ = INVALID_HANDLE_VALUE;
    }
  }
  if (active) {
    // Both banners are written before the thread is ready, so that no line
    // queued by another thread can come between them.
    WriteLineW(kBeginBanner);
    std::unique_ptr<wchar_t[]> info = FormatWideLine(
        kStartInfoFormat, static_cast<int>(GetCurrentProcessId()), version_.c_str(), GetCommandLineW());
    WriteLineW(info.get());
  }
  active_ = active;

  CMessageThread::OnThreadStart(param);
  if (active) flush_timer_ = SetTimer(nullptr, kFlushTimerId, kFlushIntervalMs, nullptr);
}

void CLogBase::OnThreadEnd(void* param) {
  // Lines posted after the quit message are still written, never leaked.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_LOG_LINE, WM_LOG_LINE, PM_REMOVE)) {
    HandleLine(msg.wParam, msg.lParam);
  }
  if (file_ != INVALID_HANDLE_VALUE) {
    WriteLineW(kEndBanner);
    FlushFileBuffers(file_);
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }
  active_ = false;
  CMessageThread::OnThreadEnd(param);
  if (flush_timer_) {
    KillTimer(nullptr, flush_timer_);
    flush_timer_ = 0;
  }
}

int CLogBase::OnThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
  if (msg == WM_LOG_LINE) {
    HandleLine(wParam, lParam);
  } else if (msg == WM_TIMER && flush_timer_ != 0 && wParam == flush_timer_ &&
             file_ != INVALID_HANDLE_VALUE) {
    LARGE_INTEGER zero = {};
    LARGE_INTEGER position = {};
    if (SetFilePointerEx(file_, zero, &position, FILE_CURRENT) && position.HighPart == 0 &&
        position.QuadPart < SizeLimitBytes()) {
      FlushFileBuffers(file_);
      SetEndOfFile(file_);
    }
  }
  return 0;
}

void CLogBase::HandleLine(WPARAM wide, LPARAM line) {
  last_line_time_ = GetTickCount64();
  if (!line) return;
  if (wide) {
    auto* text = reinterpret_cast<wchar_t*>(line);
    WriteLineW(text);
    delete[] text;
  } else {
    auto* text = reinterpret_cast<char*>(line);
    WriteLineA(text);
    delete[] text;
  }
}

#ifdef LUMORA_SHARE_LOGGER
CLogBase& GetLogger() {
  // Lives until the process ends: the IPC library's and the SDK's threads may
  // still log while the exit runs. It is stopped at exit all the same, its
  // queue written; later lines are dropped.
  static CLogBase* const logger = new CLogBase;
  static const struct StopAtExit {
    ~StopAtExit() { logger->Shutdown(); }
  } stop_at_exit;
  return *logger;
}
#else
CLogBase& GetLogger() {
  static CLogBase logger;
  return logger;
}
#endif

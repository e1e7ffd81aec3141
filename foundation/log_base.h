// The process-wide threaded file logger. Any thread hands it a finished line
// as the thread message WM_LOG_LINE; the logger thread alone opens, writes,
// flushes and trims the file.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <string>

#include "lock.h"
#include "message_thread.h"

// wParam: 1 wide line, 0 narrow line; lParam: the line on the heap (new[]),
// owned by the logger thread once posted.
constexpr UINT WM_LOG_LINE = WM_USER + 100;

// Serialises the logger's start, restart and shutdown. Constructed before and
// destroyed after every ordinary static object, the logger included.
extern CLockCS g_logLock;

// A log-clock value broken down as a calendar time.
struct LogTime {
  int64_t year;
  int month, day, hour, minute, second, millisecond;
};
// `clock_ms` (milliseconds since 1970-01-01 00:00 UTC, any value) shifted
// by `offset_hours` and broken down as UTC.
LogTime BreakDownLogTime(int64_t clock_ms, int offset_hours);

class CLogBase : public CMessageThread {
 public:
  static constexpr int kDefaultSizeLimitMb = 10;
  static constexpr LONG kTrimKeepBytes = 2 * 1024 * 1024;
  // Units of a formatted line, its CR LF included.
  static constexpr int kLineUnits = 5000;

  CLogBase();
  ~CLogBase() override;

  // 0 started and active, 1 active already, E_INVALIDARG, E_FAIL.
  int Init(const wchar_t* path, const wchar_t* version, int level, int size_limit_mb);
#ifndef LUMORA_SHARE_LOGGER
  // Stops a running logger (writing what is queued) and starts it on `path`:
  // 0 when the thread started, even if the file could not be opened.
  int Restart(const wchar_t* path, const wchar_t* version, int level, int size_limit_mb);
#endif
  // Stops the logger thread; later lines are dropped.
  void Shutdown();

  bool IsActive() const { return active_; }
  int GetLogLevel() const { return level_; }
  // Milliseconds since 1970-01-01 00:00 UTC.
  int64_t GetCurrentTimeMs() const;
#ifdef LUMORA_SHARE_LOGGER
  // Latest time SetClockTime accepts: 2999-12-31 23:59:59 UTC.
  static constexpr int64_t kMaxClockSeconds = 32503679999;
  // Makes the clock read `unix_seconds` now and run on with the tick count.
  // A time outside 0..kMaxClockSeconds is ignored (false).
  bool SetClockTime(int64_t unix_seconds);
#endif

  // Format a line and queue it; a cut line still ends with CR LF.
  void PrintA(const char* format, ...);
  void PrintW(const wchar_t* format, ...);

  // Cuts the file down to its first 40 records, the markers after them, a new
  // marker and the last `keep` bytes of whole records. False when the file
  // was left as it was, or a write failed part-way.
  static bool TrimLogFile(HANDLE file, LONG keep);

 protected:
  void OnThreadStart(void* param) override;
  void OnThreadEnd(void* param) override;
  int OnThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;

  void WriteLineW(const wchar_t* line);
  void WriteLineA(const char* line);

 private:
  void Configure(const wchar_t* path, const wchar_t* version, int level, int size_limit_mb);
  // Formats a line and posts it as WM_LOG_LINE; frees it when the post fails.
  template <typename Char>
  void PostLine(const Char* format, va_list args);
  void HandleLine(WPARAM wide, LPARAM line);
  int64_t SizeLimitBytes() const;

  std::atomic<bool> active_{false};
  std::atomic<int> level_{0};
  std::wstring path_;
  std::wstring version_;
  int size_limit_mb_ = kDefaultSizeLimitMb;
  // Read by every logging thread, replaced by SetClockTime.
  std::atomic<int64_t> clock_offset_{0};
  HANDLE file_ = INVALID_HANDLE_VALUE;
  UINT_PTR flush_timer_ = 0;
  UINT_PTR heartbeat_timer_ = 0;  // an idle heartbeat slot; nothing starts it
  ULONGLONG last_line_time_ = 0;
};

// The process's one logger, created on first use. The helper's is never
// freed: it is stopped at exit, and later calls do nothing.
CLogBase& GetLogger();

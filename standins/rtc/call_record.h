// The record file: one line per call the SDK receives, from any thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "scoped_handle.h"

namespace rtc_standin {

class CallRecord {
 public:
  static CallRecord& Get();

  // Writes the line; a line starting with the held prefix returns only after
  // the hold (LUMORA_RTC_HOLD).
  void Write(const std::string& line);
  // The SDK log path set through "rtc.log_file" (UTF-8). The record moves
  // there unless the test named a file; lines so far are written first.
  void SetLogFile(const std::string& utf8_path);

 private:
  CallRecord();
  void OpenLocked(const std::wstring& path);

  std::mutex lock_;
  bool named_by_test_ = false;
  lumora::ScopedHandle file_;
  std::vector<std::string> pending_;  // lines before a file is known
  unsigned long hold_ms_ = 0;
  std::string hold_prefix_;
};

}  // namespace rtc_standin

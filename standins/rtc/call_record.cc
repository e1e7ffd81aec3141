#include "call_record.h"

#include <windows.h>

#include <stdlib.h>

#include "file_output.h"

namespace rtc_standin {
namespace {

constexpr size_t kMostPendingLines = 100000;

void WriteLine(HANDLE file, const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

CallRecord& CallRecord::Get() {
  // Lives until the process ends: the SDK's threads may write at exit.
  static CallRecord* record = new CallRecord;
  return *record;
}

CallRecord::CallRecord() {
  // "MS PREFIX": the call whose line starts with PREFIX takes MS longer.
  const std::wstring hold = EnvVar(L"LUMORA_RTC_HOLD");
  wchar_t* prefix = nullptr;
  hold_ms_ = wcstoul(hold.c_str(), &prefix, 10);
  if (hold_ms_ && *prefix == L' ') {
    // Record lines are ASCII.
    for (const wchar_t* at = prefix + 1; *at; ++at) hold_prefix_ += static_cast<char>(*at);
  }
  const std::wstring path = EnvVar(L"LUMORA_RTC_RECORD");
  if (!path.empty()) {
    named_by_test_ = true;
    OpenLocked(path);
  }
}

void CallRecord::OpenLocked(const std::wstring& path) {
  file_.reset(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file_) return;
  for (const std::string& line : pending_) WriteLine(file_.get(), line);
  pending_.clear();
}

void CallRecord::Write(const std::string& line) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (file_) {
      WriteLine(file_.get(), line);
    } else if (pending_.size() < kMostPendingLines) {
      pending_.push_back(line);
    }
  }
  if (!hold_prefix_.empty() && line.compare(0, hold_prefix_.size(), hold_prefix_) == 0) {
    Sleep(hold_ms_);
  }
}

void CallRecord::SetLogFile(const std::string& utf8_path) {
  std::lock_guard<std::mutex> hold(lock_);
  if (named_by_test_ || utf8_path.empty()) return;
  OpenLocked(Widen(utf8_path));
}

}  // namespace rtc_standin

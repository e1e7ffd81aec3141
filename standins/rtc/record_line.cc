#include "record_line.h"

#include <stdio.h>

#include "call_record.h"

namespace rtc_standin {

RecordLine& RecordLine::Text(const char* name, const char* value) {
  std::string text = value ? value : "(null)";
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';  // one line per call
  }
  text_ += std::string(" ") + name + "=" + text;
  return *this;
}

RecordLine& RecordLine::Int(const char* name, long long value) {
  text_ += std::string(" ") + name + "=" + std::to_string(value);
  return *this;
}

RecordLine& RecordLine::Bool(const char* name, bool value) {
  text_ += std::string(" ") + name + "=" + (value ? "true" : "false");
  return *this;
}

RecordLine& RecordLine::Hex(const char* name, uint32_t value) {
  char digits[16];
  _snprintf(digits, sizeof(digits) - 1, "%08x", value);
  digits[sizeof(digits) - 1] = '\0';
  text_ += std::string(" ") + name + "=" + digits;
  return *this;
}

RecordLine& RecordLine::Pointer(const char* name, const void* value) {
  text_ += std::string(" ") + name + "=" + (value ? "set" : "null");
  return *this;
}

int RecordLine::Result(int result) {
  text_ += " -> " + std::to_string(result);
  Write();
  return result;
}

void RecordLine::Write() { CallRecord::Get().Write(text_); }

}  // namespace rtc_standin

// One record line: "<object>.<operation> name=value ... [-> result]".
#pragma once

#include <stdint.h>

#include <string>

namespace rtc_standin {

class RecordLine {
 public:
  explicit RecordLine(const char* call) : text_(call) {}

  RecordLine& Text(const char* name, const char* value);  // "(null)" for null
  RecordLine& Int(const char* name, long long value);
  RecordLine& Bool(const char* name, bool value);
  RecordLine& Hex(const char* name, uint32_t value);  // 8 hex digits
  RecordLine& Pointer(const char* name, const void* value);  // "set" or "null"

  // Writes the line ending in "-> result" and gives the result back.
  int Result(int result);
  // Writes the line as it stands.
  void Write();

 private:
  std::string text_;
};

}  // namespace rtc_standin

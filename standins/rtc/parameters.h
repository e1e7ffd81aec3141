// The parameter interface: records each key and value; "rtc.log_file" also
// moves the record file there.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "record_line.h"
#include "rtc_sdk.h"

namespace rtc_standin {

class Parameters final : public agora::rtc::IRtcParameters {
 public:
  void release() override;
  int setBool(const char* key, bool value) override;
  int setInt(const char* key, int value) override;
  int setText(const char* key, const char* value) override;
  int setObject(const char* key, const char* json) override;
  int getInt(const char* key, int* value) override;
  int setParameters(const char* json) override;
  int convertPath(const char* path, agora::rtc::PathText* out) override;

 private:
  // Keeps the value for getInt and writes the line.
  int Store(RecordLine& line, const char* key, int value);

  std::mutex lock_;
  std::map<std::string, int> numbers_;  // what setInt and setBool stored
};

}  // namespace rtc_standin

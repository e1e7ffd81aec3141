#include "parameters.h"

#include <string.h>

#include "call_record.h"
#include "record_line.h"

namespace rtc_standin {
namespace {

constexpr int kInvalid = -2;
constexpr int kNotFound = -3;

}  // namespace

void Parameters::release() { RecordLine("param.release").Write(); }

int Parameters::setBool(const char* key, bool value) {
  return Store(RecordLine("param.setBool").Text("key", key).Bool("value", value), key, value);
}

int Parameters::setInt(const char* key, int value) {
  return Store(RecordLine("param.setInt").Text("key", key).Int("value", value), key, value);
}

int Parameters::Store(RecordLine& line, const char* key, int value) {
  if (!key) return line.Result(kInvalid);
  std::lock_guard<std::mutex> hold(lock_);
  numbers_[key] = value;
  return line.Result(0);
}

int Parameters::setText(const char* key, const char* value) {
  const int result = RecordLine("param.setText").Text("key", key).Text("value", value)
                         .Result(key && value ? 0 : kInvalid);
  if (result == 0 && strcmp(key, "rtc.log_file") == 0) CallRecord::Get().SetLogFile(value);
  return result;
}

int Parameters::setObject(const char* key, const char* json) {
  return RecordLine("param.setObject").Text("key", key).Text("value", json)
      .Result(key && json ? 0 : kInvalid);
}

int Parameters::getInt(const char* key, int* value) {
  RecordLine line("param.getInt");
  line.Text("key", key);
  if (!key || !value) return line.Result(kInvalid);
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = numbers_.find(key);
  if (found == numbers_.end()) return line.Result(kNotFound);
  *value = found->second;
  return line.Int("value", *value).Result(0);
}

int Parameters::setParameters(const char* json) {
  return RecordLine("param.setParameters").Text("json", json).Result(json ? 0 : kInvalid);
}

int Parameters::convertPath(const char* path, agora::rtc::PathText* out) {
  RecordLine line("param.convertPath");
  line.Text("path", path);
  if (!path || !out || strlen(path) >= sizeof(out->text)) return line.Result(kInvalid);
  strcpy(out->text, path);
  return line.Result(0);
}

}  // namespace rtc_standin

// Test helper: the records of a log file as type and text, through the log
// reader. A damaged header ends the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logreader.h"

struct TestRecord {
  uint32_t type;
  std::string text;
};

inline std::vector<TestRecord> DecodeTestRecords(const std::vector<uint8_t>& bytes) {
  std::vector<TestRecord> records;
  for (const logreader::Record& record : logreader::ParseLog(bytes).records) {
    records.push_back({record.type, record.Text()});
  }
  return records;
}

inline std::vector<uint8_t> ReadTestFile(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  logreader::ReadFileBytes(path, &bytes);
  return bytes;
}

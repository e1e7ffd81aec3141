// Test helper: the records of a log file, unmasked, as text (a marker's
// UTF-16LE text taken down to its low bytes). A damaged header ends the list.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "log_record.h"

struct TestRecord {
  uint32_t type;
  std::string text;
};

inline std::vector<TestRecord> DecodeTestRecords(const std::vector<uint8_t>& bytes) {
  std::vector<TestRecord> records;
  for (size_t at = 0; at + sizeof(LogRecordHeader) <= bytes.size();) {
    LogRecordHeader header;
    std::memcpy(&header, &bytes[at], sizeof(header));
    const size_t payload_at = at + sizeof(header);
    if (header.magic != kLogRecordMagic || bytes.size() - payload_at < header.length) break;
    std::vector<uint8_t> payload(bytes.begin() + payload_at, bytes.begin() + payload_at + header.length);
    MaskLogPayload(payload.data(), header.length, header.key);
    TestRecord record{header.type, ""};
    const size_t step = header.type == kLogRecordMarker ? 2 : 1;
    for (size_t i = 0; i < payload.size(); i += step) record.text += static_cast<char>(payload[i]);
    records.push_back(record);
    at = payload_at + header.length;
  }
  return records;
}

inline std::vector<uint8_t> ReadTestFile(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!bytes.empty() && !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    bytes.clear();
  }
  CloseHandle(file);
  return bytes;
}

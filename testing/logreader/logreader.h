// Reads log record files: 32-byte headers (magic 0xFF00EE22, type, key,
// length) each followed by a payload whose 32-bit words are XOR-ed with the
// key except the last 1 to 4 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace logreader {

struct Record {
  uint64_t offset = 0;  // of the header in the file
  uint32_t type = 0;
  uint32_t key = 0;
  uint32_t length = 0;
  std::vector<uint8_t> payload;  // unmasked

  bool is_marker() const { return type == 3; }
  // The payload as text: type 0 as stored (ANSI bytes), type 3 converted
  // from UTF-16LE to UTF-8.
  std::string Text() const;
};

struct LogFile {
  std::vector<Record> records;
  // False when reading stopped before the end: a bad magic, a header or a
  // payload cut short. `error` says which, at `stop_offset`.
  bool complete = true;
  uint64_t stop_offset = 0;
  std::string error;
};

// Undoes (or applies) the payload mask.
std::vector<uint8_t> Unmask(const uint8_t* data, size_t length, uint32_t key);

LogFile ParseLog(const std::vector<uint8_t>& bytes);
// False when the file cannot be read.
bool ReadLogFile(const std::wstring& path, LogFile* log);
bool ReadFileBytes(const std::wstring& path, std::vector<uint8_t>* bytes);

}  // namespace logreader

#include "logreader.h"

#include <windows.h>

namespace logreader {

namespace {

const uint32_t kMagic = 0xFF00EE22;
const size_t kHeaderSize = 32;

uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

std::string Record::Text() const {
  if (!is_marker()) return std::string(payload.begin(), payload.end());
  std::wstring wide;
  for (size_t i = 0; i + 1 < payload.size(); i += 2) {
    wide.push_back(static_cast<wchar_t>(payload[i] | payload[i + 1] << 8));
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string text(size > 0 ? size : 0, '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], size, nullptr,
                        nullptr);
  }
  return text;
}

std::vector<uint8_t> Unmask(const uint8_t* data, size_t length, uint32_t key) {
  std::vector<uint8_t> out(data, data + length);
  // The final 1 to 4 bytes are stored as they are.
  const size_t plain = length % 4 ? length % 4 : 4;
  const size_t masked = length > plain ? length - plain : 0;
  for (size_t i = 0; i < masked; ++i) {
    out[i] ^= static_cast<uint8_t>(key >> (8 * (i % 4)));
  }
  return out;
}

LogFile ParseLog(const std::vector<uint8_t>& bytes) {
  LogFile log;
  size_t at = 0;
  while (at < bytes.size()) {
    log.stop_offset = at;
    if (bytes.size() - at < kHeaderSize) {
      log.complete = false;
      log.error = "header cut short";
      return log;
    }
    if (Word(bytes, at) != kMagic) {
      log.complete = false;
      log.error = "bad magic";
      return log;
    }
    Record record;
    record.offset = at;
    record.type = Word(bytes, at + 8);
    record.key = Word(bytes, at + 12);
    record.length = Word(bytes, at + 28);
    if (bytes.size() - at - kHeaderSize < record.length) {
      log.complete = false;
      log.error = "payload cut short";
      return log;
    }
    record.payload = Unmask(bytes.data() + at + kHeaderSize, record.length, record.key);
    at += kHeaderSize + record.length;
    log.records.push_back(std::move(record));
  }
  log.stop_offset = at;
  return log;
}

bool ReadFileBytes(const std::wstring& path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (int64_t{1} << 31);
  if (ok) {
    bytes->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = bytes->empty() || (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
                            read == bytes->size());
  }
  CloseHandle(file);
  return ok;
}

bool ReadLogFile(const std::wstring& path, LogFile* log) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes)) return false;
  *log = ParseLog(bytes);
  return true;
}

}  // namespace logreader

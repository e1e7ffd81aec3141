// Log files, damaged or not. The first two bytes give the bytes to keep (in
// units of 16), the rest is the file, which the trim cuts in place. A trim
// that fails leaves the file as it was; one that succeeds keeps the head,
// writes one marker after it and moves a tail of the old file behind it. The
// same bytes also go through the record reader and the record encoder.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "log_base.h"
#include "log_record.h"
#include "logreader.h"

namespace {

uint32_t Word(const uint8_t* at) {
  uint32_t w;
  std::memcpy(&w, at, 4);
  return w;
}

// Where the kept head ends: 40 records whatever they hold, then up to 100
// markers. Missing bytes read as zero.
uint64_t HeadEnd(const std::vector<uint8_t>& file) {
  auto header_word = [&file](uint64_t at, int word) -> uint32_t {
    uint8_t bytes[32] = {};
    if (at < file.size()) std::memcpy(bytes, file.data() + at, std::min<uint64_t>(32, file.size() - at));
    return Word(bytes + 4 * word);
  };
  uint64_t end = 0;
  for (int i = 0; i < 40; ++i) end += 32 + uint64_t{header_word(end, 7)};
  for (int i = 0; i < 100 && header_word(end, 2) == kLogRecordMarker; ++i)
    end += 32 + uint64_t{header_word(end, 7)};
  return end;
}

std::vector<uint8_t> Contents(int fd) {
  std::vector<uint8_t> bytes(static_cast<size_t>(::lseek(fd, 0, SEEK_END)));
  if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) abort();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const LONG keep = static_cast<LONG>((data[0] | data[1] << 8) * 16);
  const std::vector<uint8_t> file(data + 2, data + size);

  // The reader: records back to back, stopping at damage.
  const logreader::LogFile log = logreader::ParseLog(file);
  if (log.stop_offset > file.size() || (log.complete && log.stop_offset != file.size())) abort();

  // The encoder: the payload unmasks to what was given.
  if (!file.empty()) {
    uint8_t* record = nullptr;
    uint32_t record_size = 0;
    if (EncodeLogRecord(file.data(), static_cast<uint32_t>(file.size()), &record, &record_size) != 0) abort();
    const LogRecordHeader* header = reinterpret_cast<const LogRecordHeader*>(record);
    if (record_size != file.size() + 32 || header->magic != kLogRecordMagic || header->length != file.size())
      abort();
    if (logreader::Unmask(record + 32, file.size(), header->key) != file) abort();
    FreeLogRecord(record);
  }

  static const int fd = ::memfd_create("log", 0);
  if (fd < 0) abort();
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()))
    abort();
  ::lseek(fd, 0, SEEK_END);
  const bool trimmed = CLogBase::TrimLogFile(ShimHandle(fd), keep);
  const std::vector<uint8_t> after = Contents(fd);
  if (!trimmed) {
    if (after != file) abort();
    return 0;
  }

  // Head, then one marker record, then a tail of the old file.
  const uint64_t head = HeadEnd(file);
  if (head + 32 > after.size() || std::memcmp(after.data(), file.data(), head) != 0) abort();
  const uint8_t* marker = after.data() + head;
  const uint64_t marker_size = 32 + uint64_t{Word(marker + 28)};
  if (Word(marker) != kLogRecordMagic || Word(marker + 8) != kLogRecordMarker || head + marker_size > after.size())
    abort();
  const uint64_t tail = after.size() - head - marker_size;
  if (tail == 0 || tail + head + 32 > file.size()) abort();
  if (std::memcmp(after.data() + head + marker_size, file.data() + file.size() - tail, tail) != 0) abort();
  return 0;
}

// Cutting a grown log file down: keep the head (the first 40 records and the
// size-reset markers after them), add a new marker, keep the tail.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "log_base.h"
#include "log_record.h"

namespace {

const int kHeadRecords = 40;
const int kMaxKeptMarkers = 100;

bool SeekTo(HANDLE file, int64_t position) {
  LARGE_INTEGER to;
  to.QuadPart = position;
  return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != FALSE;
}

int64_t Position(HANDLE file) {
  LARGE_INTEGER zero = {};
  LARGE_INTEGER at = {};
  return SetFilePointerEx(file, zero, &at, FILE_CURRENT) ? at.QuadPart : -1;
}

int64_t FileSize(HANDLE file) {
  LARGE_INTEGER size;
  return GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}

// Reads one header at the current position into a zeroed header: bytes not
// read stay zero. False when ReadFile fails.
bool ReadHeader(HANDLE file, LogRecordHeader* header, DWORD* read) {
  std::memset(header, 0, sizeof(*header));
  *read = 0;
  return ReadFile(file, header, sizeof(*header), read, nullptr) != FALSE;
}

bool ReadAll(HANDLE file, uint8_t* buffer, uint32_t size) {
  DWORD read = 0;
  return ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

bool WriteAll(HANDLE file, const void* data, uint32_t size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size;
}

// Writes the size-reset marker numbered `number` at the current position.
// True also when the marker could not be built (the trim goes on without it).
bool WriteMarker(HANDLE file, int number) {
  const std::wstring text = LogResetMarkerText(number);
  uint8_t* record = nullptr;
  uint32_t size = 0;
  if (EncodeLogRecord(text.data(), static_cast<uint32_t>(text.size() * sizeof(wchar_t)), &record,
                      &size) != 0) {
    return true;
  }
  reinterpret_cast<LogRecordHeader*>(record)->type = kLogRecordMarker;
  bool written = WriteAll(file, record, size);
  FreeLogRecord(record);
  return written;
}

bool Trim(HANDLE file, LONG keep) {
  if (!SeekTo(file, 0)) return false;
  LogRecordHeader header;
  DWORD read = 0;

  // Head: the first records, whatever they hold.
  int64_t head_end = 0;
  for (int i = 0; i < kHeadRecords; ++i) {
    if (!ReadHeader(file, &header, &read)) return false;
    head_end += sizeof(header) + int64_t{header.length};
    if (!SeekTo(file, head_end)) return false;
  }

  // Markers left by earlier trims stay with the head.
  int kept_markers = 0;
  while (kept_markers < kMaxKeptMarkers) {
    if (!ReadHeader(file, &header, &read)) return false;
    if (header.type != kLogRecordMarker) break;
    ++kept_markers;
    head_end += sizeof(header) + int64_t{header.length};
    if (!SeekTo(file, head_end)) return false;
  }
  if (!SeekTo(file, head_end)) return false;

  // Middle: drop whole records until what follows fits in `keep`; always
  // drop at least one; stop at the first damaged header.
  const int64_t size = FileSize(file);
  if (size < 0) return false;
  int64_t dropped = 0;
  do {
    if (!ReadHeader(file, &header, &read)) return false;
    if (read == 0 || header.magic != kLogRecordMagic) break;
    dropped += read + int64_t{header.length};
    LARGE_INTEGER skip;
    skip.QuadPart = header.length;
    if (!SetFilePointerEx(file, skip, nullptr, FILE_CURRENT)) return false;
    if (dropped > size) return false;
  } while (size - dropped - head_end > keep);

  // Tail: from here to the end, moved down behind the new marker.
  const int64_t tail_start = Position(file);
  if (tail_start < 0 || size <= tail_start) return false;
  const int64_t tail_size = size - tail_start;
  if (tail_size > UINT32_MAX) return false;
  std::unique_ptr<uint8_t[]> tail(new (std::nothrow) uint8_t[tail_size]);
  if (!tail || !SeekTo(file, tail_start)) return false;
  if (!ReadAll(file, tail.get(), static_cast<uint32_t>(tail_size))) return false;

  if (!SeekTo(file, head_end) || !WriteMarker(file, kept_markers + 1)) return false;
  if (!WriteAll(file, tail.get(), static_cast<uint32_t>(tail_size))) return false;
  FlushFileBuffers(file);
  return SetEndOfFile(file) != FALSE;
}

}  // namespace

bool CLogBase::TrimLogFile(HANDLE file, LONG keep) {
  if (file == INVALID_HANDLE_VALUE || file == nullptr || keep < 0) return false;
  if (Trim(file, keep)) return true;
  SeekTo(file, 0);
  return false;
}

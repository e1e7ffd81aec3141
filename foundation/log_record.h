// The log file's record format: a 32-byte header, then the payload XOR-masked
// with the header's key in 32-bit words, the last 1 to 4 bytes left as they are.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

constexpr uint32_t kLogRecordMagic = 0xFF00EE22;
constexpr uint32_t kLogRecordLine = 0;    // payload: one line, ANSI code page
constexpr uint32_t kLogRecordMarker = 3;  // payload: the size-reset marker, UTF-16LE

#pragma pack(push, 1)
struct LogRecordHeader {
  uint32_t magic;
  uint32_t reserved0;
  uint32_t type;
  uint32_t key;
  uint32_t reserved1[3];
  uint32_t length;
};
#pragma pack(pop)
static_assert(sizeof(LogRecordHeader) == 32, "record header is 32 bytes");

// printf format of the size-reset marker text (one %d: the marker's number).
extern const wchar_t kLogResetMarkerFormat[];
std::wstring LogResetMarkerText(int number);

// XORs every 32-bit word of `payload` that has at least one byte after it
// with `key`; applying it twice gives the payload back.
void MaskLogPayload(uint8_t* payload, uint32_t length, uint32_t key);

// Builds one type-0 record of `length` bytes keyed with the tick count into a
// new buffer (free with FreeLogRecord). E_INVALIDARG for a null or empty
// source or null out pointers, E_OUTOFMEMORY when it cannot be allocated.
int EncodeLogRecord(const void* data, uint32_t length, uint8_t** record, uint32_t* record_size);
void FreeLogRecord(uint8_t* record);

// Writes one type-0 record at the file's current position with one WriteFile.
// E_FAIL for an invalid handle or a short write.
int WriteLogRecord(const void* data, uint32_t length, HANDLE file);

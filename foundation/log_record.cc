#include "log_record.h"

#include <stdio.h>

#include <cstring>
#include <new>

const wchar_t kLogResetMarkerFormat[] = L"~~~~~~~~~~~~[%d]ResetLogSize~~~~~~~~~~~~~~~\r\n";

std::wstring LogResetMarkerText(int number) {
  wchar_t text[64] = {};
  _snwprintf(text, 63, kLogResetMarkerFormat, number);
  return text;
}

void MaskLogPayload(uint8_t* payload, uint32_t length, uint32_t key) {
  for (uint32_t offset = 0; offset + 4 < length; offset += 4) {
    uint32_t word;
    std::memcpy(&word, payload + offset, 4);
    word ^= key;
    std::memcpy(payload + offset, &word, 4);
  }
}

int EncodeLogRecord(const void* data, uint32_t length, uint8_t** record, uint32_t* record_size) {
  if (!data || length == 0 || !record || !record_size) return E_INVALIDARG;
  if (length > UINT32_MAX - sizeof(LogRecordHeader)) return E_INVALIDARG;
  const uint32_t size = length + sizeof(LogRecordHeader);
  auto* buffer = new (std::nothrow) uint8_t[size];
  if (!buffer) return E_OUTOFMEMORY;

  LogRecordHeader header = {};
  header.magic = kLogRecordMagic;
  header.type = kLogRecordLine;
  header.key = GetTickCount();
  header.length = length;
  std::memcpy(buffer, &header, sizeof(header));
  uint8_t* payload = buffer + sizeof(header);
  std::memcpy(payload, data, length);
  MaskLogPayload(payload, length, header.key);

  *record = buffer;
  *record_size = size;
  return 0;
}

void FreeLogRecord(uint8_t* record) { delete[] record; }

int WriteLogRecord(const void* data, uint32_t length, HANDLE file) {
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  uint8_t* record = nullptr;
  uint32_t size = 0;
  int result = EncodeLogRecord(data, length, &record, &size);
  if (result != 0) return result;
  DWORD written = 0;
  BOOL ok = WriteFile(file, record, size, &written, nullptr);
  FreeLogRecord(record);
  return (ok && written == size) ? 0 : E_FAIL;
}

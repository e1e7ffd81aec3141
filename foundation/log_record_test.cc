#include "log_record.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "temp_paths.h"

namespace {

uint32_t WordAt(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

}  // namespace

TEST(LogRecord, MasksEveryWordButTheLastOneToFourBytes) {
  struct Case {
    uint32_t length;
    uint32_t plain;  // unmasked bytes at the end
  } cases[] = {{1, 1}, {4, 4}, {5, 1}, {8, 4}, {9, 1}, {10, 2}, {12, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::vector<uint8_t> source(c.length);
    for (uint32_t i = 0; i < c.length; ++i) source[i] = static_cast<uint8_t>(0x41 + i);
    uint8_t* record = nullptr;
    uint32_t size = 0;
    const DWORD before = GetTickCount();
    ASSERT_EQ(EncodeLogRecord(source.data(), c.length, &record, &size), 0);
    ASSERT_EQ(size, 32 + c.length);

    const uint32_t key = WordAt(record + 12);
    EXPECT_EQ(WordAt(record), 0xFF00EE22u);
    EXPECT_EQ(record[0], 0x22);
    EXPECT_EQ(WordAt(record + 4), 0u);
    EXPECT_EQ(WordAt(record + 8), 0u);  // type: a line
    EXPECT_LE(key - before, 1000u);
    for (int reserved = 16; reserved < 28; reserved += 4) EXPECT_EQ(WordAt(record + reserved), 0u);
    EXPECT_EQ(WordAt(record + 28), c.length);

    const uint8_t* payload = record + 32;
    const uint32_t masked = c.length - c.plain;
    for (uint32_t i = 0; i < c.length; ++i) {
      const uint8_t mask = i < masked ? static_cast<uint8_t>(key >> (8 * (i % 4))) : 0;
      EXPECT_EQ(payload[i], static_cast<uint8_t>(source[i] ^ mask)) << "byte " << i;
    }
    MaskLogPayload(record + 32, c.length, key);  // its own inverse
    EXPECT_EQ(std::memcmp(record + 32, source.data(), c.length), 0);
    FreeLogRecord(record);
  }
}

TEST(LogRecord, RefusesEmptyInputAndBadHandles) {
  const char text[] = "x\r\n";
  uint8_t* record = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(EncodeLogRecord(nullptr, 3, &record, &size), E_INVALIDARG);
  EXPECT_EQ(EncodeLogRecord(text, 0, &record, &size), E_INVALIDARG);
  EXPECT_EQ(EncodeLogRecord(text, 3, nullptr, &size), E_INVALIDARG);
  EXPECT_EQ(EncodeLogRecord(text, 3, &record, nullptr), E_INVALIDARG);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(WriteLogRecord(text, 3, INVALID_HANDLE_VALUE), E_FAIL);
}

TEST(LogRecord, WritesOneRecordAtTheFilePosition) {
  const std::wstring path = lumora_test::UniqueTempPath(L"log_record_test") + L".log";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WriteLogRecord("line one\r\n", 10, file), 0);
  EXPECT_EQ(WriteLogRecord("", 0, file), E_INVALIDARG);  // an empty line makes no record
  EXPECT_EQ(WriteLogRecord("two\r\n", 5, file), 0);
  EXPECT_EQ(GetFileSize(file, nullptr), 32u + 10 + 32 + 5);
  CloseHandle(file);
  DeleteFileW(path.c_str());
}

TEST(LogRecord, MarkerText) {
  EXPECT_EQ(LogResetMarkerText(1), L"~~~~~~~~~~~~[1]ResetLogSize~~~~~~~~~~~~~~~\r\n");
  EXPECT_EQ(LogResetMarkerText(101), L"~~~~~~~~~~~~[101]ResetLogSize~~~~~~~~~~~~~~~\r\n");
}

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log_base.h"
#include "log_record.h"
#include "log_test_records.h"
#include "temp_paths.h"

// This program's malloc is wrapped (-Wl,--wrap=malloc): a test can refuse
// large requests, as a 32-bit address space refuses gigabytes.
size_t g_refuse_from = SIZE_MAX;
extern "C" void* __real_malloc(size_t size);
extern "C" void* __wrap_malloc(size_t size) { return size >= g_refuse_from ? nullptr : __real_malloc(size); }

namespace {

const uint32_t kRecordSize = 100;  // of every test line record

// A marker's text is stored as UTF-16LE.
using Rec = TestRecord;

std::vector<uint8_t> Encode(const Rec& rec) {
  std::string payload = rec.text;
  if (rec.type == kLogRecordMarker) {
    payload.clear();
    for (char c : rec.text) payload += {c, '\0'};
  }
  uint8_t* record = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(EncodeLogRecord(payload.data(), static_cast<uint32_t>(payload.size()), &record, &size), 0);
  reinterpret_cast<LogRecordHeader*>(record)->type = rec.type;
  std::vector<uint8_t> bytes(record, record + size);
  FreeLogRecord(record);
  return bytes;
}

// A line record of kRecordSize bytes.
Rec Line(const std::string& name) {
  std::string text = name + " ";
  text.resize(kRecordSize - 32 - 2, '.');
  return {kLogRecordLine, text + "\r\n"};
}

Rec Marker(int number) {
  std::wstring wide = LogResetMarkerText(number);
  return {kLogRecordMarker, std::string(wide.begin(), wide.end())};
}

std::vector<Rec> Lines(const char* prefix, int first, int count) {
  std::vector<Rec> recs;
  for (int i = first; i < first + count; ++i) recs.push_back(Line(prefix + std::to_string(i)));
  return recs;
}

std::vector<Rec> operator+(std::vector<Rec> a, const std::vector<Rec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class LogTrimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = lumora_test::UniqueTempPath(L"log_trim_test") + L".log";
    file_ = CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file_, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    CloseHandle(file_);
    DeleteFileW(path_.c_str());
  }

  void Append(const std::vector<uint8_t>& bytes) {
    SetFilePointer(file_, 0, nullptr, FILE_END);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  }
  void Append(const std::vector<Rec>& recs) {
    for (const Rec& rec : recs) Append(Encode(rec));
  }

  std::vector<uint8_t> Bytes() {
    std::vector<uint8_t> bytes(GetFileSize(file_, nullptr));
    SetFilePointer(file_, 0, nullptr, FILE_BEGIN);
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
    return bytes;
  }

  void ExpectRecords(const std::vector<Rec>& want) {
    const std::vector<Rec> got = DecodeTestRecords(Bytes());
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].type, want[i].type) << "record " << i;
      EXPECT_EQ(got[i].text, want[i].text) << "record " << i;
    }
  }

  std::wstring path_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

TEST_F(LogTrimTest, FilesThatCannotBeTrimmedStayAsTheyAre) {
  EXPECT_FALSE(CLogBase::TrimLogFile(INVALID_HANDLE_VALUE, 0));
  Append(Lines("head ", 0, 10));
  EXPECT_FALSE(CLogBase::TrimLogFile(file_, -1));
  EXPECT_FALSE(CLogBase::TrimLogFile(file_, 0));  // 10 records
  Append(Lines("head ", 10, 30));
  const std::vector<uint8_t> forty = Bytes();
  EXPECT_FALSE(CLogBase::TrimLogFile(file_, 0));  // exactly 40 records
  EXPECT_TRUE(Bytes() == forty);

  // 45 records, the third claiming more bytes than the file holds.
  Append(Lines("more ", 0, 5));
  std::vector<uint8_t> bytes = Bytes();
  const uint32_t huge = 0x7FFFFFF0;
  std::memcpy(&bytes[2 * kRecordSize + 28], &huge, 4);
  SetFilePointer(file_, 0, nullptr, FILE_BEGIN);
  SetEndOfFile(file_);
  Append(bytes);
  EXPECT_FALSE(CLogBase::TrimLogFile(file_, 0));
  EXPECT_EQ(SetFilePointer(file_, 0, nullptr, FILE_CURRENT), 0u);  // left at the start
  EXPECT_TRUE(Bytes() == bytes);
}

TEST_F(LogTrimTest, KeepsHeadAndMarkersAndNumbersTheNewMarker) {
  const std::vector<Rec> head = Lines("head ", 0, 40);
  Append(head + Lines("mid ", 0, 200));
  ASSERT_TRUE(CLogBase::TrimLogFile(file_, 10 * kRecordSize));
  ExpectRecords(head + std::vector<Rec>{Marker(1)} + Lines("mid ", 190, 10));

  Append(Lines("mid ", 200, 50));
  ASSERT_TRUE(CLogBase::TrimLogFile(file_, 10 * kRecordSize + 50));
  ExpectRecords(head + std::vector<Rec>{Marker(1), Marker(2)} + Lines("mid ", 240, 10));
}

TEST_F(LogTrimTest, DropsAtLeastOneRecordEvenWhenTheRestFits) {
  const std::vector<Rec> head = Lines("head ", 0, 40);
  Append(head + Lines("mid ", 0, 5));
  ASSERT_TRUE(CLogBase::TrimLogFile(file_, 1 << 20));
  ExpectRecords(head + std::vector<Rec>{Marker(1)} + Lines("mid ", 1, 4));
}

TEST_F(LogTrimTest, AHundredMarkersAreKeptAndTheNextIsAMiddleRecord) {
  std::vector<Rec> markers;
  for (int i = 1; i <= 100; ++i) markers.push_back(Marker(i));
  const std::vector<Rec> head = Lines("head ", 0, 40);
  Append(head + markers + std::vector<Rec>{{kLogRecordMarker, "old 101"}} + Lines("mid ", 0, 20));
  ASSERT_TRUE(CLogBase::TrimLogFile(file_, 20 * kRecordSize));
  ExpectRecords(head + markers + std::vector<Rec>{Marker(101)} + Lines("mid ", 0, 20));
}

TEST_F(LogTrimTest, ABadMagicEndsTheDroppingThere) {
  const std::vector<Rec> head = Lines("head ", 0, 40);
  Append(head + Lines("mid ", 0, 20));
  Append(std::vector<uint8_t>(32, 0xAB));  // a damaged header
  Append(Lines("after ", 0, 10));
  ASSERT_TRUE(CLogBase::TrimLogFile(file_, 0));
  // Everything from 32 bytes past the damaged header stays.
  ExpectRecords(head + std::vector<Rec>{Marker(1)} + Lines("after ", 0, 10));
}

TEST_F(LogTrimTest, ATailTooLargeForMemoryLeavesTheFile) {
  Append(Lines("head ", 0, 40) + Lines("mid ", 0, 1));
  // A sparse 3 GiB file: zeros after the records.
  LARGE_INTEGER size;
  size.QuadPart = 3LL << 30;
  ASSERT_TRUE(SetFilePointerEx(file_, size, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(file_));
  g_refuse_from = size_t{1} << 30;
  const bool trimmed = CLogBase::TrimLogFile(file_, 0);
  g_refuse_from = SIZE_MAX;
  EXPECT_FALSE(trimmed);
  LARGE_INTEGER after;
  ASSERT_TRUE(GetFileSizeEx(file_, &after));
  EXPECT_EQ(after.QuadPart, size.QuadPart);
}

}  // namespace

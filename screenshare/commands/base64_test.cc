#include "screenshare/commands/base64.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Decode(const std::string& text, int* count = nullptr) {
  int produced = 0;
  std::string bytes = Base64Decode(text.data(), text.size(), produced);
  EXPECT_EQ(produced, static_cast<int>(bytes.size()));
  if (count) *count = produced;
  return bytes;
}

TEST(Base64Decode, Cases) {
  struct Case {
    const char* text;
    std::string want;
  } cases[] = {
      {"", ""},
      {"TWFu", "Man"},
      {"TWE=", "Ma"},
      {"TQ==", "M"},
      {"eyJDTUQiOjEwMDJ9", "{\"CMD\":1002}"},
      // Line breaks where a group begins are skipped.
      {"TWFu\r\nTWFu\nTQ==\r\n", "ManManM"},
      {"\r\n\r\n", ""},
      // Every byte value survives; "+" and "/" are 62 and 63.
      {"AP8A/w==", std::string("\x00\xff\x00\xff", 4)},
      {"+/+/", "\xfb\xff\xbf"},
      // Characters outside the alphabet count as 0.
      {"T*Fu", std::string("\x4c\x01\x6e", 3)},
      // A tail cut short reads as if padded with "=".
      {"TWF", "Ma"},
      {"TW", "M"},
      {"T", std::string("\x4c", 1)},
      {"TWFuTQ", "ManM"},
      // Groups after one closed by "=" go on decoding.
      {"TQ==TWFu", "MMan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Decode(c.text), c.want);
  }
}

TEST(Base64Decode, ReadsOnlyTheGivenLengthAndAddsToTheCount) {
  // The bytes after `length` would change the result if they were read.
  const char text[] = "TWFuTWFu";
  int count = 5;
  EXPECT_EQ(Base64Decode(text, 6, count), "ManM");
  EXPECT_EQ(count, 9);
  EXPECT_EQ(Base64Decode(text, 0, count), "");
  EXPECT_EQ(Base64Decode(nullptr, 4, count), "");
  EXPECT_EQ(count, 9);

  // A short tail at the very end of a heap block: nothing past it is read.
  char* block = new char[3];
  std::memcpy(block, "TWF", 3);
  EXPECT_EQ(Base64Decode(block, 3, count), "Ma");
  delete[] block;
}

}  // namespace

#include "wide_to_utf8.h"

#include <string>

#include <gtest/gtest.h>

TEST(CWideToUtf8, ConvertsOnceAndKeepsTheText) {
  struct Case {
    std::wstring wide;
    std::string utf8;
    bool null = false;
  } cases[] = {
      {L"", "", true},
      {L"", ""},
      {L"10.0.19041", "10.0.19041"},
      {L"\u5378\u8f7d LumoraClass", "\xe5\x8d\xb8\xe8\xbd\xbd LumoraClass"},
      {L"\u00e9\U0001F600", "\xc3\xa9\xf0\x9f\x98\x80"},
      // Converted lengths around the 16-byte buffer steps.
      {std::wstring(15, L'x'), std::string(15, 'x')},
      {std::wstring(16, L'x'), std::string(16, 'x')},
      {std::wstring(15, L'x') + L"\u00e9", std::string(15, 'x') + "\xc3\xa9"},
  };
  for (const Case& c : cases) {
    CWideToUtf8 text(c.null ? nullptr : c.wide.c_str());
    const char* first = text.GetUtf8();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first), c.utf8);
    const char* second = text.GetUtf8();
    EXPECT_EQ(std::string(second), c.utf8);
    if (!c.utf8.empty()) {
      EXPECT_EQ(first, second);  // the stored text, not a new one
    }
  }
}

TEST(CWideToUtf8, CopiesTheTextAtConstruction) {
  wchar_t source[] = L"Lumora";
  CWideToUtf8 text(source);
  source[0] = L'X';
  EXPECT_STREQ(text.GetUtf8(), "Lumora");
}

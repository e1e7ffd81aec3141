// The project formats text with the Microsoft runtime's functions
// (_snwprintf/_vsnwprintf, _snprintf/_vsnprintf): "%s" in a wide format reads
// a wide string. C++ forces mingw's ANSI stdio on, under which swprintf's
// "%s" would read a narrow string instead.
#include <stdio.h>
#include <wchar.h>

#include <cstdarg>
#include <string>

#include <gtest/gtest.h>

namespace {

std::wstring FormatW(const wchar_t* format, ...) {
  wchar_t buffer[64] = {};
  va_list args;
  va_start(args, format);
  _vsnwprintf(buffer, 63, format, args);
  va_end(args);
  return buffer;
}

std::string FormatA(const char* format, ...) {
  char buffer[64] = {};
  va_list args;
  va_start(args, format);
  _vsnprintf(buffer, 63, format, args);
  va_end(args);
  return buffer;
}

}  // namespace

TEST(WideFormat, PercentSReadsWideTextInWideFormats) {
  EXPECT_EQ(FormatW(L"%s-%s", L"Lumora", L"Launch"), L"Lumora-Launch");
  EXPECT_EQ(FormatW(L"[%02d-%02d]%s", 5, 28, L"x"), L"[05-28]x");
  wchar_t direct[32] = {};
  _snwprintf(direct, 31, L"%s\\%s", L"C:\\a", L"b.lnk");
  EXPECT_STREQ(direct, L"C:\\a\\b.lnk");
}

TEST(WideFormat, PercentSReadsNarrowTextInNarrowFormats) {
  EXPECT_EQ(FormatA("%s_%s_%s", "LumoraSetup", "CLogBase", ""), "LumoraSetup_CLogBase_");
  EXPECT_EQ(FormatA("%02X-%02X", 0x0a, 0xff), "0A-FF");
}

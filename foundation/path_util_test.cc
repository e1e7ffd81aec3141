#include "path_util.h"

#include <gtest/gtest.h>

#include <cwchar>

TEST(PathUtil, AppendComponent) {
  const std::wstring long_base = L"C:\\" + std::wstring(MAX_PATH - 6, L'a');  // 257 characters
  struct Case {
    std::wstring base;
    const wchar_t* component;
    std::wstring want;  // empty: the append fails
  } cases[] = {
      {L"C:\\Users\\u\\AppData\\Roaming", L"LumoraData", L"C:\\Users\\u\\AppData\\Roaming\\LumoraData"},
      {L"C:\\data\\", L"Cache", L"C:\\data\\Cache"},
      {L"C:\\data", L"\\logs", L"C:\\data\\logs"},
      {L"C:\\data", L"\\\\logs", L""},  // UNC-like: it would replace the base
      {L"C:\\data", L"a\\b.txt", L"C:\\data\\a\\b.txt"},
      {long_base, L"x", long_base + L"\\x"},  // 259 characters: the last that fits
      {long_base, L"xy", L""},
      {L"", L"Cache", L""},  // no base: never a relative result
      {L"C:\\data", L"", L""},
      {L"C:\\data", L"\\", L""},
      {L"C:\\data", L"D:\\other", L""},
      {L"C:\\data", L"\\\\server\\share", L""},
      {L"C:\\data", nullptr, L""},
  };
  for (const Case& c : cases) {
    wchar_t buffer[MAX_PATH] = {};
    wcsncpy(buffer, c.base.c_str(), MAX_PATH - 1);
    EXPECT_EQ(AppendPathComponent(buffer, c.component), !c.want.empty()) << c.base.size();
    EXPECT_EQ(std::wstring(buffer), c.want) << c.base.size();
    EXPECT_EQ(JoinPath(c.base, c.component), c.want);
  }
}

TEST(PathUtil, AppendBackslash) {
  for (auto [in, out] : {std::pair<const wchar_t*, const wchar_t*>{L"", L""},
                         {L"C:", L"C:\\"}, {L"C:\\a", L"C:\\a\\"}, {L"C:\\a\\", L"C:\\a\\"}}) {
    std::wstring text = in;
    EXPECT_EQ(AppendBackslash(text), out);
    EXPECT_EQ(text, out);
  }
}

// A component may end in a backslash, which must fit as well.
TEST(PathUtil, JoinPathWithTrailingBackslash) {
  EXPECT_EQ(JoinPath(L"C:\\data", L"logs\\"), L"C:\\data\\logs\\");
  const std::wstring base(MAX_PATH - 4, L'a');
  EXPECT_EQ(JoinPath(base, L"b\\"), base + L"\\b\\");
  EXPECT_EQ(JoinPath(base + L'a', L"b\\"), L"");
}

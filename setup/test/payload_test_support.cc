#include "payload_test_support.h"

#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "file_text.h"
#include "folder_list.h"

using lumora_test::ListTree;
using lumora_test::ReadWholeFile;

namespace {

// Build-tree paths are Unix paths; Wine shows the Unix root as drive Z:.
std::wstring FromUnixPath(const char* path) {
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
  std::wstring wide(size, L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, path, -1, &wide[0], size);
  wide.resize(size - 1);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return L"Z:" + wide;
}

}  // namespace

std::wstring PayloadArchivePath() { return FromUnixPath(PAYLOAD_ARCHIVE); }
std::wstring PayloadClientDir() { return FromUnixPath(PAYLOAD_CLIENT_DIR); }
std::wstring PayloadTestArchive(const wchar_t* file_name) {
  return FromUnixPath(PAYLOAD_TESTDATA_DIR) + L"\\" + file_name;
}

std::wstring PayloadCoderArchive(const wchar_t* name) {
  return FromUnixPath(PAYLOAD_CODERS_DIR) + L"\\" + name + L".7z";
}

void ExpectSameTree(const std::wstring& expected_root, const std::wstring& actual_root) {
  const std::vector<std::wstring> expected = ListTree(expected_root);
  ASSERT_FALSE(expected.empty()) << "no files in " << testing::PrintToString(expected_root);
  EXPECT_EQ(ListTree(actual_root), expected);
  for (const std::wstring& entry : expected) {
    if (entry.back() == L'\\') continue;
    const std::string want = ReadWholeFile(expected_root + L"\\" + entry);
    const std::string got = ReadWholeFile(actual_root + L"\\" + entry);
    EXPECT_TRUE(got == want) << "differs: " << testing::PrintToString(entry);
  }
}

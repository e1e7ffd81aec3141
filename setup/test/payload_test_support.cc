#include "payload_test_support.h"

#include <windows.h>
#include <shlwapi.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "scoped_handle.h"
#include "test_files.h"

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

void ListInto(const std::wstring& root, const std::wstring& relative,
              std::vector<std::wstring>* out) {
  WIN32_FIND_DATAW data;
  lumora::ScopedFindHandle find(::FindFirstFileW((root + L"\\" + relative + L"*").c_str(), &data));
  if (!find) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out->push_back(relative + name + L"\\");
      ListInto(root, relative + name + L"\\", out);
    } else {
      out->push_back(relative + name);
    }
  } while (::FindNextFileW(find.get(), &data));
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

ScopedTempFolder::ScopedTempFolder() {
  static int counter = 0;
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  path_ = std::wstring(temp) + L"lumora_payload_" + std::to_wstring(::GetCurrentProcessId()) +
          L"_" + std::to_wstring(++counter);
  DeleteTree(path_);
  ::CreateDirectoryW(path_.c_str(), nullptr);
}

ScopedTempFolder::~ScopedTempFolder() { DeleteTree(path_); }

void DeleteTree(const std::wstring& folder) {
  std::vector<std::wstring> entries;
  ListInto(folder, L"", &entries);
  // Deepest first, so each folder is empty when its turn comes.
  std::sort(entries.rbegin(), entries.rend());
  for (const std::wstring& entry : entries) {
    const std::wstring path = folder + L"\\" + entry;
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (entry.back() == L'\\')
      ::RemoveDirectoryW(path.c_str());
    else
      ::DeleteFileW(path.c_str());
  }
  ::RemoveDirectoryW(folder.c_str());
}

std::vector<std::wstring> ListTree(const std::wstring& root) {
  std::vector<std::wstring> entries;
  ListInto(root, L"", &entries);
  std::sort(entries.begin(), entries.end());
  return entries;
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

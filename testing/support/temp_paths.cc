#include "temp_paths.h"

#include <windows.h>

#include <atomic>

#include "folder_list.h"

namespace lumora_test {
void DeleteTree(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesW(path.c_str(), attributes & FILE_ATTRIBUTE_DIRECTORY
                                         ? attributes & ~FILE_ATTRIBUTE_READONLY
                                         : FILE_ATTRIBUTE_NORMAL);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::DeleteFileW(path.c_str());
    return;
  }
  // A junction or a folder link goes, never what it points to (Wine removes a
  // Unix link to a folder as a file).
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    if (!::RemoveDirectoryW(path.c_str())) ::DeleteFileW(path.c_str());
    return;
  }
  for (const std::wstring& name : ListFolder(path)) DeleteTree(path + L"\\" + name);
  ::RemoveDirectoryW(path.c_str());
}

std::wstring TempPath(const std::wstring& name) {
  wchar_t folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  return folder + name;
}

std::wstring UniqueTempPath(const std::wstring& tag) {
  static std::atomic<int> counter{0};
  return TempPath(tag + L"_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                  std::to_wstring(++counter));
}

ScopedTempDir::ScopedTempDir(const std::wstring& tag) : path_(UniqueTempPath(tag)) {
  DeleteTree(path_);  // left by an earlier process of the same id
  created_ = ::CreateDirectoryW(path_.c_str(), nullptr) != FALSE;
}

ScopedTempDir::~ScopedTempDir() { DeleteTree(path_); }

}  // namespace lumora_test

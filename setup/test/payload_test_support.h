// Test helpers for the payload tests: where the built archives are, temporary
// folders, and comparing folder trees.
#pragma once

#include <string>
#include <vector>

// The packed payload archive, the client folder it was packed from, and an
// archive made for the tests, as Windows paths.
std::wstring PayloadArchivePath();
std::wstring PayloadClientDir();
std::wstring PayloadTestArchive(const wchar_t* file_name);
// The client folder packed as `name`.7z with other coders or block layouts
// (make_coder_archives.cmake).
std::wstring PayloadCoderArchive(const wchar_t* name);

// A new empty folder under the temporary folder, deleted with its tree
// (read-only files included) when the object goes.
class ScopedTempFolder {
 public:
  ScopedTempFolder();
  ~ScopedTempFolder();
  ScopedTempFolder(const ScopedTempFolder&) = delete;
  ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

  // Without a trailing backslash.
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

void DeleteTree(const std::wstring& folder);

// Relative paths of everything under `root`, sorted; folders end with "\".
std::vector<std::wstring> ListTree(const std::wstring& root);

// Expects both trees to hold the same folders and byte-identical files.
void ExpectSameTree(const std::wstring& expected_root, const std::wstring& actual_root);

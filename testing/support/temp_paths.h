// Scratch paths under the temporary folder.
#pragma once

#include <string>

namespace lumora_test {

// `name` in the temporary folder.
std::wstring TempPath(const std::wstring& name);
// A path in the temporary folder no other test uses: `tag`, this process's id
// and a counter ("tag_1234_1").
std::wstring UniqueTempPath(const std::wstring& tag);

// Deletes the file or folder `path` with its whole tree (read-only files
// too; links are removed, not followed), quietly.
void DeleteTree(const std::wstring& path);

// A fresh folder under the temporary folder; its whole tree is deleted with
// it.
class ScopedTempDir {
 public:
  explicit ScopedTempDir(const std::wstring& tag = L"lumora_test");
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  // Without a trailing backslash.
  const std::wstring& path() const { return path_; }
  // `name` in the folder.
  std::wstring Path(const std::wstring& name) const { return path_ + L"\\" + name; }
  // Whether the folder could be made.
  bool created() const { return created_; }

 private:
  std::wstring path_;
  bool created_ = false;
};

}  // namespace lumora_test

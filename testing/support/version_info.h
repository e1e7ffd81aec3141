// A built program's version resource, read back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lumora_test {

class VersionInfo {
 public:
  explicit VersionInfo(const std::wstring& path);

  bool loaded() const { return !block_.empty(); }
  // The fixed part, or null.
  const VS_FIXEDFILEINFO* fixed() const;
  // A value of the US English Unicode table ("040904b0"), or "<missing>".
  std::wstring String(const wchar_t* name) const;

 private:
  std::vector<BYTE> block_;
};

}  // namespace lumora_test

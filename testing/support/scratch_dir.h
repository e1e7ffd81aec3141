// A scratch folder named by its test, file checks, and the links tests plant.
#pragma once

#include <windows.h>

#include <string>

#include "file_text.h"
#include "links.h"
#include "temp_paths.h"

namespace lumora_test {

// A fresh folder under %TEMP%, deleted with its tree at the end; `dir / name`
// names an entry.
class ScratchDir : public ScopedTempDir {
 public:
  explicit ScratchDir(const wchar_t* tag) : ScopedTempDir(std::wstring(L"lumora_") + tag) {}
  std::wstring operator/(const std::wstring& name) const { return Path(name); }
};

// The whole file, or "<missing>".
inline std::string ReadTextFile(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? "<missing>" : ReadWholeFile(path);
}

inline bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace lumora_test

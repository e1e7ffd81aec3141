// A scratch folder named by its test, file checks, and folder links.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

#include "file_text.h"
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

// Makes `link` a symbolic link to the folder `target`: CreateSymbolicLinkW, or
// under Wine a Unix symbolic link made with /bin/ln. False when neither works.
inline bool PlantFolderLink(const std::wstring& link, const std::wstring& target) {
  auto is_link = [&link] {
    const DWORD attributes = GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  };
  if (CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) && is_link()) return true;

  using ToUnixFn = char*(CDECL*)(const wchar_t*);
  auto to_unix = reinterpret_cast<ToUnixFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return false;
  char* unix_target = to_unix(target.c_str());
  char* unix_link = to_unix(link.c_str());
  std::wstring command;
  if (unix_target && unix_link) {
    command = L"/bin/ln -s \"" + std::wstring(unix_target, unix_target + strlen(unix_target)) + L"\" \"" +
              std::wstring(unix_link, unix_link + strlen(unix_link)) + L"\"";
  }
  HeapFree(GetProcessHeap(), 0, unix_target);
  HeapFree(GetProcessHeap(), 0, unix_link);
  if (command.empty()) return false;
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(L"Z:\\bin\\ln", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  // Wine does not wait on a Unix child reliably: poll for the link.
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 100 && !is_link(); ++i) Sleep(50);
  return is_link();
}

}  // namespace lumora_test

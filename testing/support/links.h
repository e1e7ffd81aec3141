// Links the tests plant: folder and file symbolic links, made with
// CreateSymbolicLinkW or, under Wine (whose CreateSymbolicLinkW makes
// nothing), as Unix symbolic links with /bin/ln; and their removal.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace lumora_test {

namespace links_internal {

using ToUnixFn = char*(CDECL*)(const wchar_t*);

inline ToUnixFn WineToUnix() {
  return reinterpret_cast<ToUnixFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

// `path` as Wine names it on the Unix side, quoted; empty outside Wine.
inline std::wstring QuotedUnixPath(const std::wstring& path) {
  const ToUnixFn to_unix = WineToUnix();
  char* unix_path = to_unix ? to_unix(path.c_str()) : nullptr;
  if (!unix_path) return {};
  const std::wstring quoted =
      L"\"" + std::wstring(unix_path, unix_path + strlen(unix_path)) + L"\"";
  HeapFree(GetProcessHeap(), 0, unix_path);
  return quoted;
}

// Runs the Unix program `program` ("/bin/ln") with `arguments`, then waits
// until `done` holds (Wine does not wait on a Unix child reliably).
template <typename Done>
bool RunUnixProgram(const std::wstring& program, const std::wstring& arguments, Done done) {
  std::wstring command = program + L" " + arguments;
  std::wstring image = L"Z:" + program;
  for (wchar_t& c : image) c = c == L'/' ? L'\\' : c;
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(image.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 100 && !done(); ++i) Sleep(50);
  return done();
}

inline bool PlantLink(const std::wstring& link, const std::wstring& target, bool folder) {
  auto planted = [&link, folder] {
    const DWORD attributes = GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (!folder || (attributes & FILE_ATTRIBUTE_REPARSE_POINT));
  };
  if (CreateSymbolicLinkW(link.c_str(), target.c_str(),
                          folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) &&
      (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) && planted()) {
    return true;
  }
  const std::wstring unix_target = QuotedUnixPath(target);
  const std::wstring unix_link = QuotedUnixPath(link);
  return !unix_target.empty() && !unix_link.empty() &&
         RunUnixProgram(L"/bin/ln", L"-s " + unix_target + L" " + unix_link, planted);
}

}  // namespace links_internal

// Makes `link` a symbolic link to the folder `target`. False when no link
// can be made here.
inline bool PlantFolderLink(const std::wstring& link, const std::wstring& target) {
  return links_internal::PlantLink(link, target, true);
}

// Makes `link` a symbolic link to the existing file `target`.
inline bool PlantFileLink(const std::wstring& link, const std::wstring& target) {
  return links_internal::PlantLink(link, target, false);
}

// Under Wine: removes `path` when it is a Unix symbolic link, the link only
// (Wine's own calls would reach what it points to). False when it is none,
// and outside Wine.
inline bool RemoveUnixLink(const std::wstring& path) {
  const std::wstring unix_path = links_internal::QuotedUnixPath(path);
  if (unix_path.empty()) return false;
  return links_internal::RunUnixProgram(
      L"/usr/bin/find", unix_path + L" -maxdepth 0 -type l -delete",
      [&path] { return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

// Removes a link the tests planted, never what it points to.
inline bool RemovePlantedLink(const std::wstring& link) {
  if (links_internal::WineToUnix()) return RemoveUnixLink(link);
  const DWORD attributes = GetFileAttributesW(link.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(link.c_str()) != FALSE
                                                 : DeleteFileW(link.c_str()) != FALSE;
}

}  // namespace lumora_test

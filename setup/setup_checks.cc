#include "setup_checks.h"

#include <shlwapi.h>

#include <cwctype>
#include <vector>

#include "file_util.h"
#include "install_mgr.h"
#include "install_names.h"
#include "scoped_handle.h"

namespace {

constexpr DWORD kMaxTextFileBytes = 16 * 1024 * 1024;
constexpr size_t kMaxFolderLength = 200;

bool ReadSmallFile(const wchar_t* path, std::vector<char>* bytes) {
  lumora::ScopedHandle file(::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size = {};
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      size.QuadPart > kMaxTextFileBytes) {
    return false;
  }
  bytes->assign(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes->empty() &&
      (!::ReadFile(file.get(), bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) ||
       read != bytes->size())) {
    return false;
  }
  return true;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "X:\..." or "\\server\...".
bool IsFullyQualified(const std::wstring& path) {
  if (path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' && IsSeparator(path[2]))
    return true;
  return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

bool HasDotComponent(const std::wstring& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::wstring part = path.substr(start, end - start);
    if (part == L"." || part == L"..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

void ParseVersion(const wchar_t* text, uint32_t parts[4]) {
  for (int i = 0; i < 4; ++i) parts[i] = 0;
  if (!text) return;
  const wchar_t* p = text;
  for (int i = 0; i < 4; ++i) {
    uint64_t value = 0;
    while (*p >= L'0' && *p <= L'9') {
      value = value * 10 + static_cast<uint64_t>(*p - L'0');
      if (value > UINT32_MAX) value = UINT32_MAX;
      ++p;
    }
    parts[i] = static_cast<uint32_t>(value);
    if (i == 3) break;
    while (*p && *p != L'.') ++p;
    if (!*p) break;
    ++p;
  }
}

bool IsVersionNewer(const wchar_t* installed, const wchar_t* own) {
  uint32_t a[4], b[4];
  ParseVersion(installed, a);
  ParseVersion(own, b);
  for (int i = 0; i < 4; ++i) {
    if (a[i] != b[i]) return a[i] > b[i];
  }
  return false;
}

bool IsOsTooOld() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!::GetVersionExW(&info)) return false;
#pragma GCC diagnostic pop
  return info.dwMajorVersion * 10 + info.dwMinorVersion < 61;
}

bool IsFolderEmpty(const wchar_t* pattern) {
  WIN32_FIND_DATAW found = {};
  lumora::ScopedFindHandle find(::FindFirstFileW(pattern, &found));
  if (!find) return true;
  do {
    if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0) return false;
  } while (::FindNextFileW(find.get(), &found));
  return true;
}

bool ReadUtf8TextFile(const wchar_t* path, std::string* out) {
  std::vector<char> bytes;
  if (!ReadSmallFile(path, &bytes)) return false;
  out->assign(bytes.begin(), bytes.end());
  return true;
}

bool ReadUtf16TextFile(const wchar_t* path, std::wstring* out) {
  std::vector<char> bytes;
  if (!ReadSmallFile(path, &bytes)) return false;
  std::wstring text(bytes.size() / 2, L'\0');
  if (!text.empty()) memcpy(&text[0], bytes.data(), text.size() * sizeof(wchar_t));
  *out = text;
  return true;
}

std::wstring Utf8ToString(const char* utf8) {
  if (!utf8 || !*utf8) return std::wstring();
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (n <= 1) return std::wstring();
  std::wstring text(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &text[0], n);
  text.resize(static_cast<size_t>(n - 1));
  return text;
}

std::wstring TrimText(const std::wstring& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::iswspace(text[begin])) ++begin;
  while (end > begin && std::iswspace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

PathProblem CheckInstallPath(const std::wstring& folder) {
  if (folder.size() > kMaxFolderLength) return PathProblem::kTooLong;
  const std::wstring path = TrimText(folder);
  // A relative path or one with "." or ".." parts would be registered as it
  // stands and later deleted as the install folder.
  if (path.size() < 3 || !IsFullyQualified(path) || HasDotComponent(path))
    return PathProblem::kIncorrect;
  uint64_t free_mb = 0;
  if (!GetFreeDiskMB(path, &free_mb)) return PathProblem::kNoDrive;
  if (free_mb < kMinFreeMB) return PathProblem::kNoSpace;
  if (!::PathIsDirectoryW(path.c_str()) && !CreateDirWithAccess(path.c_str(), true))
    return PathProblem::kNoAccess;
  return PathProblem::kNone;
}

BoxText PathProblemText(PathProblem problem, bool english) {
  const wchar_t* caption = english ? L"setup prompt" : L"安装程序提示";
  switch (problem) {
    case PathProblem::kNone:
      break;
    case PathProblem::kTooLong:
      return {english ? L"selected installation folder is too long, please reselect!"
                      : L"所指定安装目录过长， 请重新选定！",
              caption};
    case PathProblem::kIncorrect:
      return {english ? L"installation path entered is incorrect, please enter again!"
                      : L"您输入的安装路径不正确，请重新输入!",
              caption};
    case PathProblem::kNoDrive:
      return {english ? L"selected disk partitioin is unavailable, please select another disk "
                        L"partition!"
                      : L"您选择的磁盘分区不存在，请重新选择磁盘分区!",
              caption};
    case PathProblem::kNoSpace:
      return {english ? L"insufficient disc space, please select another disk for installation!"
                      : L"安装磁盘空间不足，请选择其他磁盘安装!",
              caption};
    case PathProblem::kNoAccess:
      return {english ? L"insufficient permission for selected installation path, please try "
                        L"changing to another installation directory"
                      : L"您选择的安装路径权限不足，请尝试更换安装目录重试!",
              caption};
  }
  return {L"", caption};
}

#include "path_util.h"

#include <cwchar>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:..." or "\\server...": a component that would replace the base path.
bool IsRootedElsewhere(const wchar_t* component) {
  if (component[0] != L'\0' && component[1] == L':') return true;
  return IsSeparator(component[0]) && IsSeparator(component[1]);
}

}  // namespace

bool AppendPathComponent(wchar_t* path, const wchar_t* component) {
  if (!path) return false;
  if (!component || IsRootedElsewhere(component)) {
    path[0] = L'\0';
    return false;
  }
  while (IsSeparator(*component)) ++component;
  const size_t base_len = wcsnlen(path, MAX_PATH);
  const size_t more_len = wcslen(component);
  if (base_len == 0 || base_len >= MAX_PATH || more_len == 0) {
    path[0] = L'\0';
    return false;
  }
  const bool need_separator = !IsSeparator(path[base_len - 1]);
  const size_t total = base_len + (need_separator ? 1 : 0) + more_len;
  if (total >= MAX_PATH) {
    path[0] = L'\0';
    return false;
  }
  size_t at = base_len;
  if (need_separator) path[at++] = L'\\';
  wmemcpy(path + at, component, more_len);
  path[total] = L'\0';
  return true;
}

std::wstring JoinPath(const std::wstring& base, const wchar_t* component) {
  if (base.empty() || base.size() >= MAX_PATH) return std::wstring();
  wchar_t buffer[MAX_PATH] = {};
  base.copy(buffer, base.size());
  if (!AppendPathComponent(buffer, component)) return std::wstring();
  return buffer;
}

std::wstring AppendBackslash(std::wstring& path) {
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path;
}

std::wstring FullLongPath(const std::wstring& path) {
  if (path.empty()) return std::wstring();
  wchar_t full[MAX_PATH] = {};
  const DWORD length = ::GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  const std::wstring whole(full, length);
  // The longest part that exists is expanded; what follows it is kept.
  size_t end = whole.size();
  for (;;) {
    const std::wstring head = whole.substr(0, end);
    wchar_t expanded[MAX_PATH] = {};
    const DWORD got = ::GetLongPathNameW(head.c_str(), expanded, MAX_PATH);
    if (got > 0 && got < MAX_PATH) {
      std::wstring result = expanded + whole.substr(end);
      return result.size() < MAX_PATH ? result : std::wstring();
    }
    const size_t separator = end > 0 ? whole.find_last_of(L"\\", end - 1) : std::wstring::npos;
    if (separator == std::wstring::npos || separator == 0) return whole;
    // "C:\x": the root keeps its backslash.
    end = whole[separator - 1] == L':' ? separator + 1 : separator;
    if (end == head.size()) return whole;
  }
}

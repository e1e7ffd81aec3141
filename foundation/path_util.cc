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

#include "payload_entry.h"

#include <algorithm>

namespace {

constexpr DWORD kAppliedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool IsDotsAndBlanks(std::wstring_view component) {
  return std::all_of(component.begin(), component.end(),
                     [](wchar_t c) { return c == L'.' || c == L' '; });
}

}  // namespace

std::wstring NormalizeEntryName(std::wstring_view name) {
  std::wstring result(name);
  std::replace(result.begin(), result.end(), L'/', L'\\');
  return result;
}

bool IsSafeEntryName(std::wstring_view name) {
  if (name.empty() || name.front() == L'\\') return false;
  for (wchar_t c : name) {
    if (c == L':' || c < 0x20) return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find(L'\\', start);
    if (end == std::wstring_view::npos) end = name.size();
    const std::wstring_view component = name.substr(start, end - start);
    // An empty component only at the end ("folder\") is harmless.
    if (component.empty() ? end != name.size() : IsDotsAndBlanks(component)) return false;
    start = end + 1;
  }
  return true;
}

bool JoinEntryPath(std::wstring_view folder, std::wstring_view name, std::wstring* out) {
  out->clear();
  std::wstring path(folder);
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  path += name;
  if (path.size() >= MAX_PATH) return false;
  *out = std::move(path);
  return true;
}

DWORD MaskEntryAttributes(DWORD archive_attributes) {
  const DWORD applied = archive_attributes & kAppliedAttributes;
  return applied ? applied : FILE_ATTRIBUTE_NORMAL;
}

#include "install_folder_rules.h"

#include <windows.h>

#include "install_names.h"

std::wstring CanonicalFolder(const std::wstring& path) {
  if (path.empty()) return std::wstring();
  wchar_t full[MAX_PATH] = {};
  const DWORD length = ::GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  std::wstring result(full, length);
  while (result.size() > 3 && result.back() == L'\\') result.pop_back();
  return result;
}

bool IsProductOwnFolder(const std::wstring& folder, const std::wstring& registered) {
  const std::wstring canonical = CanonicalFolder(folder);
  if (canonical.empty()) return false;
  const size_t slash = canonical.find_last_of(L'\\');
  const std::wstring last = slash == std::wstring::npos ? canonical : canonical.substr(slash + 1);
  if (::lstrcmpiW(last.c_str(), kProductName) == 0) return true;
  const std::wstring other = CanonicalFolder(registered);
  return !other.empty() && ::lstrcmpiW(canonical.c_str(), other.c_str()) == 0;
}

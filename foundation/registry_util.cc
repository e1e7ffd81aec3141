#include "registry_util.h"

#include <shlwapi.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "scoped_handle.h"

namespace {

// Every key is opened in the registry view of a 32-bit program, whatever
// this build's bitness: a 64-bit build reads and writes the same keys.
constexpr REGSAM kView = KEY_WOW64_32KEY;

LSTATUS OpenKey(HKEY root, const wchar_t* subkey, REGSAM access, lumora::ScopedRegKey* key) {
  return RegOpenKeyExW(root, subkey ? subkey : L"", 0, access | kView, key->receive());
}

// SHQueryValueExW on the opened key: as SHGetValueW, REG_EXPAND_SZ comes back expanded.
LSTATUS QueryValue(HKEY root, const wchar_t* subkey, const wchar_t* value, DWORD* type, void* data,
                   DWORD* size) {
  lumora::ScopedRegKey key;
  const LSTATUS rc = OpenKey(root, subkey, KEY_QUERY_VALUE, &key);
  if (rc != ERROR_SUCCESS) return rc;
  return SHQueryValueExW(key.get(), value, nullptr, type, data, size);
}

}  // namespace

bool RegDeleteKeyTree(HKEY root, const wchar_t* subkey) {
  if (!subkey) return false;
  // A trailing separator names the same key; an empty last name would empty
  // the parent instead of removing the key.
  std::wstring path(subkey);
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  if (path.empty()) return false;
  // The parent is opened in the view; the key is then removed relative to it.
  const size_t slash = path.find_last_of(L'\\');
  const std::wstring parent = slash == std::wstring::npos ? L"" : path.substr(0, slash);
  const std::wstring leaf = slash == std::wstring::npos ? path : path.substr(slash + 1);
  lumora::ScopedRegKey key;
  const REGSAM access = KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | DELETE;
  if (OpenKey(root, parent.c_str(), access, &key) != ERROR_SUCCESS) return false;
  return RegDeleteTreeW(key.get(), leaf.c_str()) == ERROR_SUCCESS;
}

DWORD RegReadDword(HKEY root, const wchar_t* subkey, const wchar_t* value, DWORD default_value) {
  DWORD type = REG_NONE;
  DWORD data = 0;
  DWORD size = sizeof(data);
  if (QueryValue(root, subkey, value, &type, &data, &size) != ERROR_SUCCESS) return default_value;
  if (type != REG_DWORD || size != sizeof(data)) return default_value;
  return data;
}

bool RegReadString(HKEY root, const wchar_t* subkey, const wchar_t* value, wchar_t* buffer, DWORD size) {
  if (!buffer) return false;
  // Callers that count in characters pass exactly MAX_PATH.
  const DWORD bytes = (size == MAX_PATH) ? MAX_PATH * sizeof(wchar_t) : size;
  if (bytes < 2 * sizeof(wchar_t)) {
    if (bytes >= sizeof(wchar_t)) buffer[0] = L'\0';
    return false;
  }
  memset(buffer, 0, bytes);
  // Room for the terminator stays free; an odd byte at the end is not used.
  DWORD readable = (bytes - sizeof(wchar_t)) & ~DWORD(1);
  DWORD type = REG_NONE;
  const LSTATUS rc = QueryValue(root, subkey, value, &type, buffer, &readable);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    memset(buffer, 0, bytes);
    return false;
  }
  buffer[bytes / sizeof(wchar_t) - 1] = L'\0';
  return true;
}

bool RegWriteString(HKEY root, const wchar_t* subkey, const wchar_t* value, const wchar_t* text) {
  if (!text) return false;
  lumora::ScopedRegKey key;
  if (RegCreateKeyExW(root, subkey ? subkey : L"", 0, nullptr, 0, KEY_SET_VALUE | kView, nullptr,
                      key.receive(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) ==
         ERROR_SUCCESS;
}

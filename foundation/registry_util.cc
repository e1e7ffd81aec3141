#include "registry_util.h"

#include <shlwapi.h>

#include <cstring>
#include <cwchar>

bool RegDeleteKeyTree(HKEY root, const wchar_t* subkey) {
  return SHDeleteKeyW(root, subkey) == ERROR_SUCCESS;
}

DWORD RegReadDword(HKEY root, const wchar_t* subkey, const wchar_t* value, DWORD default_value) {
  DWORD type = REG_NONE;
  DWORD data = 0;
  DWORD size = sizeof(data);
  if (SHGetValueW(root, subkey, value, &type, &data, &size) != ERROR_SUCCESS) return default_value;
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
  const LSTATUS rc = SHGetValueW(root, subkey, value, &type, buffer, &readable);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    memset(buffer, 0, bytes);
    return false;
  }
  buffer[bytes / sizeof(wchar_t) - 1] = L'\0';
  return true;
}

bool RegWriteString(HKEY root, const wchar_t* subkey, const wchar_t* value, const wchar_t* text) {
  if (!text) return false;
  const DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
  return SHSetValueW(root, subkey, value, REG_SZ, text, bytes) == ERROR_SUCCESS;
}

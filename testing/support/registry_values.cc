#include "registry_values.h"

#include <vector>

#include "scoped_handle.h"

namespace lumora_test {
namespace {

REGSAM ViewFlag(RegView view) {
  switch (view) {
    case RegView::k32: return KEY_WOW64_32KEY;
    case RegView::k64: return KEY_WOW64_64KEY;
    default: return 0;
  }
}

}  // namespace

bool RegKeyExists(HKEY root, const std::wstring& subkey, RegView view) {
  lumora::ScopedRegKey key;
  return ::RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ | ViewFlag(view), key.receive()) ==
         ERROR_SUCCESS;
}

bool RegGetString(HKEY root, const std::wstring& subkey, const wchar_t* value, std::wstring* text,
                  RegView view) {
  lumora::ScopedRegKey key;
  if (::RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ | ViewFlag(view), key.receive()) !=
      ERROR_SUCCESS) {
    return false;
  }
  const wchar_t* name = value && *value ? value : nullptr;
  DWORD type = 0, size = 0;
  if (::RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return false;
  }
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
  if (::RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS) {
    return false;
  }
  text->assign(buffer.data());  // up to the first terminator
  return true;
}

std::wstring RegString(HKEY root, const std::wstring& subkey, const wchar_t* value, RegView view) {
  std::wstring text;
  return RegGetString(root, subkey, value, &text, view) ? text : std::wstring();
}

bool RegSetString(HKEY root, const std::wstring& subkey, const wchar_t* value,
                  const std::wstring& text, RegView view) {
  lumora::ScopedRegKey key;
  if (::RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_WRITE | ViewFlag(view), nullptr,
                        key.receive(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return ::RegSetValueExW(key.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) ==
         ERROR_SUCCESS;
}

std::vector<std::pair<std::wstring, std::wstring>> RegValues(HKEY root, const std::wstring& subkey,
                                                             RegView view) {
  std::vector<std::pair<std::wstring, std::wstring>> values;
  lumora::ScopedRegKey key;
  if (::RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ | ViewFlag(view), key.receive()) !=
      ERROR_SUCCESS) {
    return values;
  }
  for (DWORD index = 0;; ++index) {
    wchar_t name[256] = {};
    DWORD name_length = 256;
    BYTE data[4096] = {};
    DWORD data_size = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    if (::RegEnumValueW(key.get(), index, name, &name_length, nullptr, &type, data, &data_size) !=
        ERROR_SUCCESS) {
      break;
    }
    values.emplace_back(name, type == REG_SZ ? std::wstring(reinterpret_cast<wchar_t*>(data))
                                             : L"<type " + std::to_wstring(type) + L">");
  }
  return values;
}

}  // namespace lumora_test

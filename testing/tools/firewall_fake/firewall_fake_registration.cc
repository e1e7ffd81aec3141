#include "firewall_fake_registration.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "scoped_handle.h"

namespace {

constexpr const wchar_t* kClassIds[] = {
    L"{304CE942-6E39-40D8-943A-B913C40C9CD4}",  // CLSID_NetFwMgr
    L"{EC9846B3-2762-4A6B-A214-6ACB603462D2}",  // CLSID_NetFwAuthorizedApplication
};

bool SetString(HKEY key, const wchar_t* name, const std::wstring& value) {
  return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
         ERROR_SUCCESS;
}

}  // namespace

bool RegisterFirewallFake() {
  if (::GetEnvironmentVariableW(L"LUMORA_WINE_PREFIX_IN_USE", nullptr, 0) == 0) return false;

  wchar_t dll[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, dll, MAX_PATH);
  ::PathRemoveFileSpecW(dll);
  if (!::PathAppendW(dll, L"firewall_fake.dll") || !::PathFileExistsW(dll)) return false;

  for (const wchar_t* clsid : kClassIds) {
    const std::wstring subkey = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
    lumora::ScopedRegKey key;
    // The view of this build's bitness: the one its COM reads classes from.
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, subkey.c_str(), 0, nullptr, 0,
                          KEY_SET_VALUE, nullptr, key.receive(),
                          nullptr) != ERROR_SUCCESS)
      return false;
    if (!SetString(key.get(), nullptr, dll) || !SetString(key.get(), L"ThreadingModel", L"Both"))
      return false;
  }
  return true;
}

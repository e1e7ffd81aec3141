#include "firewall_fake_registration.h"

#include <windows.h>

#include <string>

#include "program_dir.h"
#include "registry_values.h"

namespace {

constexpr const wchar_t* kClassIds[] = {
    L"{304CE942-6E39-40D8-943A-B913C40C9CD4}",  // CLSID_NetFwMgr
    L"{EC9846B3-2762-4A6B-A214-6ACB603462D2}",  // CLSID_NetFwAuthorizedApplication
};

}  // namespace

bool RegisterFirewallFake() {
  if (::GetEnvironmentVariableW(L"LUMORA_WINE_PREFIX_IN_USE", nullptr, 0) == 0) return false;

  const std::wstring dll = lumora_test::BesideProgram(L"firewall_fake.dll");
  if (::GetFileAttributesW(dll.c_str()) == INVALID_FILE_ATTRIBUTES) return false;

  for (const wchar_t* clsid : kClassIds) {
    const std::wstring subkey = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
    // The view of this build's bitness: the one its COM reads classes from.
    const lumora_test::RegView view = lumora_test::RegView::kNative;
    if (!lumora_test::RegSetString(HKEY_CLASSES_ROOT, subkey, nullptr, dll, view) ||
        !lumora_test::RegSetString(HKEY_CLASSES_ROOT, subkey, L"ThreadingModel", L"Both", view))
      return false;
  }
  return true;
}

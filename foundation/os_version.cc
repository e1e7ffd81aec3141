#include "os_version.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <wbemidl.h>
#include <wchar.h>

#include "scoped_handle.h"

namespace {

struct Version {
  std::wstring text = L"unknown";
  int major = 0;
  int minor = 0;
};

// Owns a VARIANT filled by a COM call.
class ScopedVariant {
 public:
  ScopedVariant() { VariantInit(&value_); }
  ~ScopedVariant() { VariantClear(&value_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  VARIANT* get() { return &value_; }

 private:
  VARIANT value_;
};

void ParseVersion(const wchar_t* text, Version* version) {
  version->text = text;
  version->major = _wtoi(text);
  const wchar_t* dot = wcschr(text, L'.');
  version->minor = dot ? _wtoi(dot + 1) : 0;
}

// Reads Win32_OperatingSystem.Version; `version` keeps what it had on failure.
void QueryWmi(Version* version) {
  lumora::ScopedComInit com(COINIT_APARTMENTTHREADED);
  if (!com.succeeded()) return;
  CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                       RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);

  lumora::ScopedComPtr<IWbemLocator> locator;
  if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                              locator.receive_void()))) {
    return;
  }
  lumora::ScopedComPtr<IWbemServices> services;
  BSTR name_space = SysAllocString(L"ROOT\\CIMV2");
  HRESULT hr = locator->ConnectServer(name_space, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                      services.receive());
  SysFreeString(name_space);
  if (FAILED(hr)) return;
  if (FAILED(CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                               RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                               EOAC_NONE))) {
    return;
  }

  lumora::ScopedComPtr<IEnumWbemClassObject> objects;
  BSTR language = SysAllocString(L"WQL");
  BSTR query = SysAllocString(L"SELECT * FROM Win32_OperatingSystem");
  hr = services->ExecQuery(language, query, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                           nullptr, objects.receive());
  SysFreeString(query);
  SysFreeString(language);
  if (FAILED(hr)) return;

  for (;;) {
    lumora::ScopedComPtr<IWbemClassObject> object;
    ULONG returned = 0;
    hr = objects->Next(WBEM_INFINITE, 1, object.receive(), &returned);
    if (FAILED(hr) || returned == 0 || !object) break;
    ScopedVariant value;
    if (FAILED(object->Get(L"Version", 0, value.get(), nullptr, nullptr))) break;
    // A missing or non-text value is not a version.
    if (value.get()->vt == VT_BSTR && value.get()->bstrVal) ParseVersion(value.get()->bstrVal, version);
  }
}

}  // namespace

void GetOsVersion(std::wstring* text, int* major, int* minor) {
  Version version;
  QueryWmi(&version);
  if (version.major == 0) {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (GetVersionExW(&info)) {
      version.major = static_cast<int>(info.dwMajorVersion);
      version.minor = static_cast<int>(info.dwMinorVersion);
    }
  }
  if (text) *text = version.text;
  if (major) *major = version.major;
  if (minor) *minor = version.minor;
}

std::wstring GetOsVersion() {
  std::wstring text;
  GetOsVersion(&text, nullptr, nullptr);
  return text;
}

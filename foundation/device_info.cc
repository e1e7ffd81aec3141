#include "device_info.h"

#include <windows.h>

namespace DeviceHelper {

namespace {

// Only the system's own copy: a DLL of that name planted beside an elevated
// installer must not be loaded.
HMODULE LoadSystemIphlpapi() {
  wchar_t path[MAX_PATH] = {};
  const wchar_t kName[] = L"\\IPHLPAPI.dll";
  UINT length = GetSystemDirectoryW(path, MAX_PATH);
  if (length == 0 || length + wcslen(kName) >= MAX_PATH) return nullptr;
  wcscat(path, kName);
  return LoadLibraryW(path);
}

}  // namespace

CGetDeviceInfo::CGetDeviceInfo() : iphlpapi_(LoadSystemIphlpapi()) {}

CGetDeviceInfo::~CGetDeviceInfo() = default;

bool CGetDeviceInfo::GetAdapterAddresses(AdapterAddresses* out) {
  return QueryAdapterAddresses(iphlpapi_.get(), out);
}

std::string CGetDeviceInfo::GetMacAddress() {
  AdapterAddresses addresses;
  GetAdapterAddresses(&addresses);
  CWideToUtf8 text(FormatMacAddress(addresses.ethernet[0]).c_str());
  return text.GetUtf8();
}

}  // namespace DeviceHelper

#include "device_info.h"

#include <windows.h>

#include <vector>

namespace DeviceHelper {

namespace {

using GetAdaptersInfoFn = DWORD(WINAPI*)(PIP_ADAPTER_INFO, PULONG);

const ULONG kFirstBufferSize = 3888;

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

CGetDeviceInfo::CGetDeviceInfo(HMODULE iphlpapi) : iphlpapi_(iphlpapi) {}

CGetDeviceInfo::~CGetDeviceInfo() = default;

bool CGetDeviceInfo::GetAdapterAddresses(AdapterAddresses* out) {
  if (!iphlpapi_ || !out) return false;
  auto get_adapters_info = reinterpret_cast<GetAdaptersInfoFn>(
      reinterpret_cast<void*>(GetProcAddress(iphlpapi_.get(), "GetAdaptersInfo")));
  if (!get_adapters_info) return false;

  ULONG size = kFirstBufferSize;
  std::vector<BYTE> buffer(size);
  DWORD rc = get_adapters_info(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
  if (rc == ERROR_BUFFER_OVERFLOW) {
    buffer.assign(size, 0);
    rc = get_adapters_info(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
  }
  if (rc != ERROR_SUCCESS) return false;
  CollectAdapterAddresses(reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()), out);
  return true;
}

std::string CGetDeviceInfo::GetMacAddress() {
  AdapterAddresses addresses;
  GetAdapterAddresses(&addresses);
  CWideToUtf8 text(FormatMacAddress(addresses.ethernet[0]).c_str());
  return text.GetUtf8();
}

}  // namespace DeviceHelper

#include "adapter_addresses.h"

#include <stdio.h>
#include <string.h>

#include <vector>

namespace DeviceHelper {

namespace {

using GetAdaptersInfoFn = DWORD(WINAPI*)(PIP_ADAPTER_INFO, PULONG);

const ULONG kFirstBufferSize = 3888;

}  // namespace

void CollectAdapterAddresses(const IP_ADAPTER_INFO* first, AdapterAddresses* out) {
  int ethernet = 0;
  int wireless = 0;
  for (const IP_ADAPTER_INFO* adapter = first;
       adapter && ethernet + wireless < kMaxCountedAdapters; adapter = adapter->Next) {
    if (adapter->Type == MIB_IF_TYPE_ETHERNET) {
      memcpy(out->ethernet[ethernet++], adapter->Address, MAX_ADAPTER_ADDRESS_LENGTH);
    } else if (adapter->Type == IF_TYPE_IEEE80211) {
      memcpy(out->wireless[wireless++], adapter->Address, MAX_ADAPTER_ADDRESS_LENGTH);
    }
  }
}

bool QueryAdapterAddresses(HMODULE iphlpapi, AdapterAddresses* out) {
  if (!iphlpapi || !out) return false;
  auto get_adapters_info = reinterpret_cast<GetAdaptersInfoFn>(
      reinterpret_cast<void*>(GetProcAddress(iphlpapi, "GetAdaptersInfo")));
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

std::wstring FormatMacAddress(const BYTE* address) {
  wchar_t text[32] = {};
  _snwprintf(text, 31, L"%02X-%02X-%02X-%02X-%02X-%02X", address[0], address[1], address[2],
             address[3], address[4], address[5]);
  return text;
}

}  // namespace DeviceHelper

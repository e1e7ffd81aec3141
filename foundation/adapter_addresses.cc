#include "adapter_addresses.h"

#include <stdio.h>
#include <string.h>

namespace DeviceHelper {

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

std::wstring FormatMacAddress(const BYTE* address) {
  wchar_t text[32] = {};
  _snwprintf(text, 31, L"%02X-%02X-%02X-%02X-%02X-%02X", address[0], address[1], address[2],
             address[3], address[4], address[5]);
  return text;
}

}  // namespace DeviceHelper

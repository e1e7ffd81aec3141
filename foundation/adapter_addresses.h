// Hardware addresses of the machine's network adapters.
#pragma once

#include <windows.h>
#include <iphlpapi.h>

#include <string>

namespace DeviceHelper {

const int kMaxCountedAdapters = 6;

// Address fields of the first six Ethernet or IEEE 802.11 adapters, each kind
// in adapter-list order; unused slots are zero.
struct AdapterAddresses {
  BYTE ethernet[kMaxCountedAdapters][MAX_ADAPTER_ADDRESS_LENGTH] = {};
  BYTE wireless[kMaxCountedAdapters][MAX_ADAPTER_ADDRESS_LENGTH] = {};
};

// Fills `out` from a GetAdaptersInfo list; adapters of other types are passed
// over and not counted.
void CollectAdapterAddresses(const IP_ADAPTER_INFO* first, AdapterAddresses* out);

// Asks GetAdaptersInfo of the loaded `iphlpapi` module and fills `out`. False
// when the module is null, lacks the export, or the query fails.
bool QueryAdapterAddresses(HMODULE iphlpapi, AdapterAddresses* out);

// "XX-XX-XX-XX-XX-XX" of the first six bytes, upper-case hexadecimal.
std::wstring FormatMacAddress(const BYTE* address);

}  // namespace DeviceHelper

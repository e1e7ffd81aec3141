// Device facts for reports and crash dumps: MAC address, Windows version, and
// the UTF-8 converter they are passed through.
#pragma once

#include <string>

#include "adapter_addresses.h"
#include "os_version.h"
#include "scoped_handle.h"
#include "wide_to_utf8.h"

namespace DeviceHelper {

class CGetDeviceInfo {
 public:
  // Loads IPHLPAPI.dll from the system folder.
  CGetDeviceInfo();
  CGetDeviceInfo(const CGetDeviceInfo&) = delete;
  CGetDeviceInfo& operator=(const CGetDeviceInfo&) = delete;
  virtual ~CGetDeviceInfo();

  // The first Ethernet adapter's address as "XX-XX-XX-XX-XX-XX" (UTF-8),
  // "00-00-00-00-00-00" when there is none or the query fails.
  std::string GetMacAddress();

  // The addresses of the first six Ethernet or 802.11 adapters. False when
  // IPHLPAPI.dll is not loaded or GetAdaptersInfo fails.
  bool GetAdapterAddresses(AdapterAddresses* out);

 private:
  lumora::ScopedLibrary iphlpapi_;
};

}  // namespace DeviceHelper

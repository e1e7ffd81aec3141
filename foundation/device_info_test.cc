#include "device_info.h"

#include <string.h>

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "adapters_fake.h"

namespace {

const UINT kEthernet = MIB_IF_TYPE_ETHERNET;
const UINT kWireless = IF_TYPE_IEEE80211;
const UINT kLoopback = MIB_IF_TYPE_LOOPBACK;

struct Adapter {
  UINT type;
  BYTE address[6];
};

// The first Ethernet address as the device facts show it, queried from
// adapters_fake.dll answering with `adapters`, or with `result` when that is
// not 0; *calls gets the number of queries made.
std::string MacOver(const std::vector<Adapter>& adapters, DWORD result, ULONG* calls) {
  HMODULE fake = LoadLibraryW(L"adapters_fake.dll");
  if (!fake) return "adapters_fake.dll not loaded";
  auto set = reinterpret_cast<FakeAdaptersSetFn>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeAdaptersSet")));
  auto count = reinterpret_cast<FakeAdaptersCallsFn>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeAdaptersCalls")));
  if (!set || !count) return "adapters_fake.dll exports missing";
  std::vector<IP_ADAPTER_INFO> list(adapters.size());
  for (size_t i = 0; i < adapters.size(); ++i) {
    memset(&list[i], 0, sizeof(list[i]));
    list[i].Type = adapters[i].type;
    list[i].AddressLength = 6;
    memcpy(list[i].Address, adapters[i].address, 6);
    list[i].Address[6] = list[i].Address[7] = 0xEE;  // beyond the six bytes shown
  }
  set(list.data(), static_cast<ULONG>(list.size()), result);
  DeviceHelper::AdapterAddresses addresses;
  DeviceHelper::QueryAdapterAddresses(fake, &addresses);
  const std::wstring mac = DeviceHelper::FormatMacAddress(addresses.ethernet[0]);
  *calls = count();
  FreeLibrary(fake);
  return std::string(mac.begin(), mac.end());
}

}  // namespace

TEST(CGetDeviceInfo, MacAddressOfTheFirstEthernetAdapter) {
  const Adapter wifi{kWireless, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}};
  const Adapter lan{kEthernet, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}};
  const Adapter lan2{kEthernet, {0xab, 0xcd, 0xef, 0x01, 0x23, 0x45}};
  const Adapter loop{kLoopback, {0x99, 0x99, 0x99, 0x99, 0x99, 0x99}};
  // More adapters than the first 3888-byte buffer holds: asked twice.
  std::vector<Adapter> many(7, loop);
  many.push_back(lan2);
  std::vector<Adapter> six_wireless_then_lan(6, wifi);
  six_wireless_then_lan.push_back(lan);
  struct Case {
    const char* what;
    std::vector<Adapter> adapters;
    DWORD result;
    const char* want;
    ULONG calls;
  } cases[] = {
      {"wireless first", {wifi, lan, lan2}, 0, "00-1A-2B-3C-4D-5E", 1},
      {"list larger than the first buffer", many, 0, "AB-CD-EF-01-23-45", 2},
      {"ethernet after six counted adapters", six_wireless_then_lan, 0, "00-00-00-00-00-00", 2},
      {"no adapters", {}, 0, "00-00-00-00-00-00", 1},
      {"query fails", {lan}, ERROR_NOT_SUPPORTED, "00-00-00-00-00-00", 1},
  };
  for (const Case& c : cases) {
    ULONG calls = 0;
    EXPECT_EQ(MacOver(c.adapters, c.result, &calls), c.want) << c.what;
    EXPECT_EQ(calls, c.calls) << c.what;
  }
}

TEST(CGetDeviceInfo, NothingWithoutTheLibraryOrItsExport) {
  DeviceHelper::AdapterAddresses addresses;
  EXPECT_FALSE(DeviceHelper::QueryAdapterAddresses(nullptr, &addresses));
  EXPECT_FALSE(DeviceHelper::QueryAdapterAddresses(GetModuleHandleW(L"kernel32.dll"), &addresses));
  EXPECT_EQ(DeviceHelper::FormatMacAddress(addresses.ethernet[0]), L"00-00-00-00-00-00");
}

TEST(CGetDeviceInfo, SystemLibraryAnswersInTheSameForm) {
  DeviceHelper::CGetDeviceInfo info;
  const std::string mac = info.GetMacAddress();
  EXPECT_TRUE(std::regex_match(mac, std::regex("[0-9A-F]{2}(-[0-9A-F]{2}){5}"))) << mac;
}

#include "adapter_addresses.h"

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const UINT kEthernet = MIB_IF_TYPE_ETHERNET;
const UINT kWireless = IF_TYPE_IEEE80211;
const UINT kLoopback = MIB_IF_TYPE_LOOPBACK;

// A GetAdaptersInfo-style list: adapter i has type types[i] and the address
// 02-00-00-00-00-<i+1>.
class AdapterList {
 public:
  explicit AdapterList(const std::vector<UINT>& types) : adapters_(types.size()) {
    for (size_t i = 0; i < types.size(); ++i) {
      memset(&adapters_[i], 0, sizeof(IP_ADAPTER_INFO));
      adapters_[i].Type = types[i];
      adapters_[i].AddressLength = 6;
      adapters_[i].Address[0] = 0x02;
      adapters_[i].Address[5] = static_cast<BYTE>(i + 1);
      adapters_[i].Next = i + 1 < types.size() ? &adapters_[i + 1] : nullptr;
    }
  }
  const IP_ADAPTER_INFO* first() const { return adapters_.empty() ? nullptr : &adapters_[0]; }

 private:
  std::vector<IP_ADAPTER_INFO> adapters_;
};

std::wstring FirstEthernet(const std::vector<UINT>& types) {
  AdapterList list(types);
  DeviceHelper::AdapterAddresses addresses;
  DeviceHelper::CollectAdapterAddresses(list.first(), &addresses);
  return DeviceHelper::FormatMacAddress(addresses.ethernet[0]);
}

}  // namespace

TEST(AdapterAddresses, FirstEthernetAmongTheFirstSixCounted) {
  const std::vector<UINT> six_wireless(6, kWireless);
  std::vector<UINT> six_wireless_then_ethernet = six_wireless;
  six_wireless_then_ethernet.push_back(kEthernet);
  std::vector<UINT> loopbacks_then_ethernet(7, kLoopback);
  loopbacks_then_ethernet.push_back(kEthernet);
  struct Case {
    const char* what;
    std::vector<UINT> types;
    std::wstring want;
  } cases[] = {
      {"ethernet first", {kEthernet, kWireless}, L"02-00-00-00-00-01"},
      {"wireless first", {kWireless, kEthernet}, L"02-00-00-00-00-02"},
      {"two ethernet", {kWireless, kEthernet, kEthernet}, L"02-00-00-00-00-02"},
      {"only wireless", {kWireless, kWireless}, L"00-00-00-00-00-00"},
      {"no adapter", {}, L"00-00-00-00-00-00"},
      {"seventh counted is never seen", six_wireless_then_ethernet, L"00-00-00-00-00-00"},
      {"other types are not counted", loopbacks_then_ethernet, L"02-00-00-00-00-08"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstEthernet(c.types), c.want) << c.what;
}

TEST(AdapterAddresses, KeepsEachKindInListOrder) {
  AdapterList list({kWireless, kEthernet, kLoopback, kWireless, kEthernet});
  DeviceHelper::AdapterAddresses addresses;
  DeviceHelper::CollectAdapterAddresses(list.first(), &addresses);
  EXPECT_EQ(addresses.ethernet[0][5], 2);
  EXPECT_EQ(addresses.ethernet[1][5], 5);
  EXPECT_EQ(addresses.ethernet[2][0], 0);
  EXPECT_EQ(addresses.wireless[0][5], 1);
  EXPECT_EQ(addresses.wireless[1][5], 4);
}

TEST(AdapterAddresses, FormatIsUpperCaseHex) {
  const BYTE address[8] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0xff, 0xff};
  EXPECT_EQ(DeviceHelper::FormatMacAddress(address), L"00-1A-2B-3C-4D-5E");
}

#include "device_info.h"

#include <regex>
#include <string>

#include <gtest/gtest.h>

TEST(CGetDeviceInfo, MacAddressIsSixUpperCaseHexBytes) {
  DeviceHelper::CGetDeviceInfo info;
  const std::string mac = info.GetMacAddress();
  EXPECT_TRUE(std::regex_match(mac, std::regex("[0-9A-F]{2}(-[0-9A-F]{2}){5}"))) << mac;
  EXPECT_EQ(info.GetMacAddress(), mac);

  // What the query found agrees with the text.
  DeviceHelper::AdapterAddresses addresses;
  if (info.GetAdapterAddresses(&addresses)) {
    CWideToUtf8 want(DeviceHelper::FormatMacAddress(addresses.ethernet[0]).c_str());
    EXPECT_EQ(mac, want.GetUtf8());
  } else {
    EXPECT_EQ(mac, "00-00-00-00-00-00");
  }
}

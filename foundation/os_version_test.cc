#include "os_version.h"

#include <windows.h>
#include <objbase.h>

#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "scoped_handle.h"

namespace {

struct Result {
  std::wstring text;
  int major = -1;
  int minor = -1;
};

Result Query() {
  Result r;
  GetOsVersion(&r.text, &r.major, &r.minor);
  return r;
}

void ExpectGetVersionExNumbers(const Result& r) {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(r.major, static_cast<int>(info.dwMajorVersion));
  EXPECT_EQ(r.minor, static_cast<int>(info.dwMinorVersion));
}

}  // namespace

TEST(GetOsVersion, WmiVersionTextAndItsNumbers) {
  const Result r = Query();
  ASSERT_TRUE(std::regex_match(r.text, std::wregex(L"[0-9]+\\.[0-9]+\\.[0-9]+")));
  EXPECT_EQ(r.major, std::stoi(r.text));
  EXPECT_EQ(r.minor, std::stoi(r.text.substr(r.text.find(L'.') + 1)));
  EXPECT_GT(r.major, 0);
  EXPECT_EQ(GetOsVersion(), r.text);

  // The calling thread's apartment is left as it was: still free to join the MTA.
  lumora::ScopedComInit mta(COINIT_MULTITHREADED);
  EXPECT_TRUE(mta.succeeded());
}

TEST(GetOsVersion, ThreadInTheMultithreadedApartmentFallsBack) {
  Result r;
  std::thread worker([&r] {
    lumora::ScopedComInit mta(COINIT_MULTITHREADED);
    ASSERT_TRUE(mta.succeeded());
    r = Query();
  });
  worker.join();
  EXPECT_EQ(r.text, L"unknown");
  ExpectGetVersionExNumbers(r);
}

TEST(GetOsVersion, NullOutputsAreAllowed) {
  GetOsVersion(nullptr, nullptr, nullptr);
  int major = 0;
  GetOsVersion(nullptr, &major, nullptr);
  EXPECT_GT(major, 0);
}

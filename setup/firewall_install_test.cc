// wine-prefix: own
#include "firewall_install.h"

#include <windows.h>
#include <objbase.h>

#include <thread>

#include <gtest/gtest.h>

#include "file_text.h"
#include "firewall_fake_record.h"
#include "payload_test_support.h"
#include "setup_test_support.h"
#include "sys_util.h"
#include "temp_paths.h"

using lumora_test::WriteWholeFile;

namespace {

class FirewallInstall : public testing::Test {
 protected:
  void SetUp() override {
    record_ = UseFirewallFake(L"firewall_install_test.txt");
    ASSERT_FALSE(record_.empty());
  }
  void TearDown() override { ::DeleteFileW(record_.c_str()); }

  // An install folder holding only some of the client's programs.
  std::wstring MakeInstall() {
    const std::wstring install = temp_.path() + L"\\Lumora\\";
    CreateDirTree((install + L"1.15.1.44").c_str());
    for (const wchar_t* file : {L"Launch.exe", L"1.15.1.44\\Report.exe",
                                L"1.15.1.44\\QenScreenShare.exe", L"Lumora.exe"})
      EXPECT_TRUE(WriteWholeFile(install + file, "MZ"));
    return install;
  }

  lumora_test::ScopedTempDir temp_;
  std::wstring record_;
};

TEST_F(FirewallInstall, AddsExistingProgramsInTableOrderOnce) {
  const std::wstring install = MakeInstall();
  for (int run = 0; run < 2; ++run) {
    CFirewallInstall firewall;
    firewall.AddRules(install);
  }
  const std::vector<FirewallFakeEntry> entries = ReadFirewallFakeRecord(record_);
  // "Lumora.exe" belongs in the version folder; the one beside it is not taken.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, L"Lumora-Launch");
  EXPECT_EQ(entries[0].image_path, install + L"Launch.exe");
  EXPECT_EQ(entries[1].name, L"Lumora-Report");
  EXPECT_EQ(entries[1].image_path, install + L"1.15.1.44\\Report.exe");
  EXPECT_EQ(entries[2].name, L"Lumora-QenScreenShare");
  EXPECT_EQ(entries[2].image_path, install + L"1.15.1.44\\QenScreenShare.exe");

  CFirewallInstall firewall;
  firewall.AddRules(L"");
  EXPECT_EQ(ReadFirewallFakeRecord(record_).size(), 3u);
}

TEST_F(FirewallInstall, WorksOnAMultithreadedApartmentThread) {
  const std::wstring install = MakeInstall();
  HRESULT after = E_FAIL;
  std::thread worker([&] {
    ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
      CFirewallInstall firewall;
      firewall.AddRules(install);
    }
    after = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ::CoUninitialize();
    ::CoUninitialize();
  });
  worker.join();
  EXPECT_EQ(after, S_FALSE);  // COM stayed initialised for the thread
  EXPECT_EQ(ReadFirewallFakeRecord(record_).size(), 3u);
}

}  // namespace

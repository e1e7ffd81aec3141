// wine-prefix: own
// Drives the fake through the firewall manager's COM interfaces, the way the
// installer adds its entries: manager, local policy, current profile,
// authorised applications; Item to test a path, Add of a new application.
#include <windows.h>
#include <initguid.h>
#include <netfw.h>

#include <string>

#include <gtest/gtest.h>

#include "firewall_fake_record.h"
#include "firewall_fake_registration.h"
#include "scoped_handle.h"
#include "temp_paths.h"

namespace {

using lumora::ScopedComPtr;

class Bstr {
 public:
  explicit Bstr(const std::wstring& text) : text_(SysAllocString(text.c_str())) {}
  ~Bstr() { SysFreeString(text_); }
  BSTR get() const { return text_; }

 private:
  BSTR text_;
};

HRESULT OpenApplications(ScopedComPtr<INetFwAuthorizedApplications>* apps) {
  ScopedComPtr<INetFwMgr> manager;
  ScopedComPtr<INetFwPolicy> policy;
  ScopedComPtr<INetFwProfile> profile;
  HRESULT hr = CoCreateInstance(CLSID_NetFwMgr, nullptr, CLSCTX_INPROC_SERVER, IID_INetFwMgr,
                                manager.receive_void());
  if (SUCCEEDED(hr)) hr = manager->get_LocalPolicy(policy.receive());
  if (SUCCEEDED(hr)) hr = policy->get_CurrentProfile(profile.receive());
  if (SUCCEEDED(hr)) hr = profile->get_AuthorizedApplications(apps->receive());
  return hr;
}

// S_OK with the item's enabled state, or a failure when there is no item.
HRESULT IsEnabled(const std::wstring& path, bool* enabled) {
  ScopedComPtr<INetFwAuthorizedApplications> apps;
  ScopedComPtr<INetFwAuthorizedApplication> app;
  HRESULT hr = OpenApplications(&apps);
  if (SUCCEEDED(hr)) hr = apps->Item(Bstr(path).get(), app.receive());
  VARIANT_BOOL value = VARIANT_FALSE;
  if (SUCCEEDED(hr)) hr = app->get_Enabled(&value);
  *enabled = value != VARIANT_FALSE;
  return hr;
}

HRESULT Add(const std::wstring& path, const std::wstring& name) {
  ScopedComPtr<INetFwAuthorizedApplications> apps;
  ScopedComPtr<INetFwAuthorizedApplication> app;
  HRESULT hr = OpenApplications(&apps);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(CLSID_NetFwAuthorizedApplication, nullptr, CLSCTX_INPROC_SERVER,
                          IID_INetFwAuthorizedApplication, app.receive_void());
  if (SUCCEEDED(hr)) hr = app->put_ProcessImageFileName(Bstr(path).get());
  if (SUCCEEDED(hr)) hr = app->put_Name(Bstr(name).get());
  if (SUCCEEDED(hr)) hr = apps->Add(app.get());
  return hr;
}

class FirewallFake : public testing::Test {
 protected:
  void SetUp() override {
    record_ = lumora_test::UniqueTempPath(L"firewall_fake") + L".txt";
    DeleteFileW(record_.c_str());
    SetEnvironmentVariableW(kFirewallFakeRecordVariable, record_.c_str());
    ASSERT_TRUE(RegisterFirewallFake());
    ASSERT_TRUE(com_.succeeded());
  }
  void TearDown() override {
    SetEnvironmentVariableW(kFirewallFakeRecordVariable, nullptr);
    DeleteFileW(record_.c_str());
  }

  std::wstring record_;
  lumora::ScopedComInit com_{COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE};
  const std::wstring launcher_ = L"C:\\Program Files (x86)\\Lumora\\Launch.exe";
};

TEST_F(FirewallFake, RecordsWhatIsAddedAndAnswersFromIt) {
  bool enabled = true;
  EXPECT_TRUE(FAILED(IsEnabled(launcher_, &enabled)));
  // The fake, not Wine's firewall, serves the class.
  EXPECT_NE(GetModuleHandleW(L"firewall_fake.dll"), nullptr);

  ASSERT_EQ(Add(launcher_, L"Lumora-Launch"), S_OK);
  const auto entries = ReadFirewallFakeRecord(record_);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, L"Lumora-Launch");
  EXPECT_EQ(entries[0].image_path, launcher_);
  EXPECT_TRUE(entries[0].enabled);

  ASSERT_EQ(IsEnabled(L"c:\\program files (x86)\\lumora\\LAUNCH.EXE", &enabled), S_OK);
  EXPECT_TRUE(enabled);
}

TEST_F(FirewallFake, AnEntryRecordedDisabledIsAnsweredDisabled) {
  FirewallFakeEntry old;
  old.enabled = false;
  old.name = L"Old";
  old.image_path = launcher_;
  ASSERT_TRUE(AppendFirewallFakeEntry(record_, old));

  bool enabled = true;
  ASSERT_EQ(IsEnabled(launcher_, &enabled), S_OK);
  EXPECT_FALSE(enabled);

  // Added again, the latest entry decides.
  ASSERT_EQ(Add(launcher_, L"Lumora-Launch"), S_OK);
  ASSERT_EQ(IsEnabled(launcher_, &enabled), S_OK);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(ReadFirewallFakeRecord(record_).size(), 2u);
}

TEST(FirewallFakeRegistration, RefusesOutsideATestPrefix) {
  wchar_t prefix[MAX_PATH] = {};
  GetEnvironmentVariableW(L"LUMORA_WINE_PREFIX_IN_USE", prefix, MAX_PATH);
  SetEnvironmentVariableW(L"LUMORA_WINE_PREFIX_IN_USE", nullptr);
  EXPECT_FALSE(RegisterFirewallFake());
  SetEnvironmentVariableW(L"LUMORA_WINE_PREFIX_IN_USE", prefix);
}

}  // namespace

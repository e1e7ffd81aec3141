// wine-prefix: own
#include "os_info.h"

#include <gtest/gtest.h>

#include "file_util.h"
#include "registry_util.h"
#include "scratch_dir.h"
#include "users_grant.h"

namespace {

const wchar_t kPolicies[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

void SetEnableLua(DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kPolicies, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, L"EnableLUA", 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

}  // namespace

// Runs first: nothing has initialised the module yet.
TEST(OsInfo, NoGrantsUntilInitialised) {
  EXPECT_FALSE(IsVistaOrLater());
  lumora_test::ScratchDir scratch(L"osinfo");
  const std::wstring before = scratch / L"before";
  ASSERT_TRUE(CreateDirWithAccess(before.c_str(), false));
  lumora_test::ExpectUsersGrant(before, false);

  InitSysUtil(GetModuleHandleW(nullptr));
  EXPECT_TRUE(IsVistaOrLater());
  const std::wstring after = scratch / L"after";
  ASSERT_TRUE(CreateDirWithAccess(after.c_str(), false));
  lumora_test::ExpectUsersGrant(after, true);
  FreeUtilModule();
}

TEST(OsInfo, SixtyFourBitWindowsUnderAThirtyTwoBitProgram) {
  // The test prefix is a 64-bit one.
  EXPECT_TRUE(IsWow64System());
}

TEST(OsInfo, UacFollowsEnableLua) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPolicies, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueW(key, L"EnableLUA");
    RegCloseKey(key);
  }
  EXPECT_TRUE(IsSystemUACEnable()) << "absent";

  const DWORD zero = 0, one = 1, two = 2;
  SetEnableLua(REG_DWORD, &zero, sizeof(zero));
  EXPECT_FALSE(IsSystemUACEnable());
  SetEnableLua(REG_DWORD, &one, sizeof(one));
  EXPECT_TRUE(IsSystemUACEnable());
  SetEnableLua(REG_DWORD, &two, sizeof(two));
  EXPECT_FALSE(IsSystemUACEnable());
  SetEnableLua(REG_SZ, L"0", 4);  // not a DWORD: the default applies
  EXPECT_TRUE(IsSystemUACEnable());
}

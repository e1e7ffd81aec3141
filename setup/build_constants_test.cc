// The build constants as they reach the outside: the built LumoraSetup.exe's
// version record, and the uninstall entry the registration code writes.
// wine-prefix: own
#include "build_constants.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install_mgr.h"
#include "product_names.h"
#include "program_dir.h"
#include "registry_values.h"

using lumora_test::ProgramDir;

namespace {

std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || !value) {
    return L"<missing>";
  }
  return value;
}

}  // namespace

TEST(BuildConstants, VersionRecordOfTheBuiltInstaller) {
  ASSERT_EQ(g_strVersion, L"1.15.1.44");
  const std::wstring exe = ProgramDir() + L"LumoraSetup.exe";
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 15u);
  EXPECT_EQ(fixed->dwFileVersionLS, (1u << 16) | 44u);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(VersionString(info, L"FileVersion"), g_strVersion);
  EXPECT_EQ(VersionString(info, L"ProductVersion"), g_strVersion);
}

TEST(BuildConstants, UninstallEntryNamesVersionAndHost) {
  CKVInstallMgr manager;
  manager.SetInstallPath(L"D:\\Apps");
  manager.WriteUninstallInfo();
  EXPECT_EQ(lumora_test::RegString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion"), L"1.15.1.44");
  EXPECT_EQ(lumora_test::RegString(HKEY_LOCAL_MACHINE, kUninstallKey, L"URLInfoAbout"), g_strMainHost);
  EXPECT_FALSE(g_strMainHost.empty());
}

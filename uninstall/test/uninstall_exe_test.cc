// What the built program carries: its skin, its version record, no manifest,
// and none of the test build's switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_text.h"
#include "lumora_version.h"
#include "resource_ids.h"
#include "scoped_handle.h"
#include "uninstall_test_support.h"

using lumora_test::ReadWholeFile;

namespace {

std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return L"";
  return value;
}

TEST(UninstallExe, ResourcesAndVersion) {
  const std::wstring exe = uninstall_test::ProgramDir() + L"QenUninstall.exe";
  lumora::ScopedLibrary module(LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(module);
  EXPECT_TRUE(FindResourceW(module.get(), MAKEINTRESOURCEW(IDR_UNINSTALL_SKIN_ZIP), L"KVSkinZip"));
  EXPECT_FALSE(FindResourceW(module.get(), CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST));
  EXPECT_FALSE(FindResourceW(module.get(), ISOLATIONAWARE_MANIFEST_RESOURCE_ID, RT_MANIFEST));

  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));
  EXPECT_EQ(VersionString(info, L"InternalName"), L"LumoraUninstall");
  EXPECT_EQ(VersionString(info, L"ProductName"), L"LumoraUninstall");
  EXPECT_EQ(VersionString(info, L"FileVersion"), LUMORA_VERSION_W);
}

TEST(UninstallExe, TestSwitchesOnlyInTheTestBuild) {
  const std::string shipped = ReadWholeFile(uninstall_test::ProgramDir() + L"QenUninstall.exe");
  const std::string test_build = ReadWholeFile(uninstall_test::ProgramDir() + L"QenUninstall_testseam.exe");
  ASSERT_FALSE(shipped.empty());
  ASSERT_FALSE(test_build.empty());
  for (const std::wstring name : {L"LUMORA_UNINSTALL_NO_THREAD", L"LumoraDuiLibTestSeam"}) {
    const std::string bytes(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(wchar_t));
    EXPECT_EQ(shipped.find(bytes), std::string::npos);
    EXPECT_NE(test_build.find(bytes), std::string::npos);
  }
}

}  // namespace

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
#include "version_info.h"

using lumora_test::ReadWholeFile;

namespace {

TEST(UninstallExe, ResourcesAndVersion) {
  const std::wstring exe = uninstall_test::ProgramDir() + L"QenUninstall.exe";
  lumora::ScopedLibrary module(LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(module);
  EXPECT_TRUE(FindResourceW(module.get(), MAKEINTRESOURCEW(IDR_UNINSTALL_SKIN_ZIP), L"KVSkinZip"));
  EXPECT_FALSE(FindResourceW(module.get(), CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST));
  EXPECT_FALSE(FindResourceW(module.get(), ISOLATIONAWARE_MANIFEST_RESOURCE_ID, RT_MANIFEST));

  const lumora_test::VersionInfo info(exe);
  ASSERT_TRUE(info.loaded());
  EXPECT_EQ(info.String(L"InternalName"), L"LumoraUninstall");
  EXPECT_EQ(info.String(L"ProductName"), L"LumoraUninstall");
  EXPECT_EQ(info.String(L"FileVersion"), LUMORA_VERSION_W);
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

// The program's manifest: the client's rights, per-monitor DPI awareness.
#include <windows.h>

#include <gtest/gtest.h>

#include "program_dir.h"
#include <string>

using lumora_test::ProgramDir;


namespace {

TEST(HelperManifest, AsInvokerAndPerMonitorAware) {
  HMODULE program = LoadLibraryExW((ProgramDir() + L"QenScreenShare.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(program);
  HRSRC found = FindResourceW(program, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  ASSERT_TRUE(found);
  const char* data = static_cast<const char*>(LockResource(LoadResource(program, found)));
  const std::string manifest(data, SizeofResource(program, found));
  EXPECT_NE(manifest.find("level=\"asInvoker\" uiAccess=\"false\""), std::string::npos);
  EXPECT_NE(manifest.find("<dpiAware>True/PM</dpiAware>"), std::string::npos);
  FreeLibrary(program);
}

}  // namespace

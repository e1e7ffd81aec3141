// The resources LumoraSetup.exe carries: manifest, version, payload, skin and
// licence texts.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "file_text.h"
#include "program_dir.h"
#include "resource_ids.h"
#include "scoped_handle.h"
#include "setup_test_support.h"

using lumora_test::ReadWholeFile;

namespace {

std::string ResourceText(HMODULE module, const wchar_t* type, const wchar_t* name) {
  HRSRC found = ::FindResourceW(module, name, type);
  if (!found) return std::string();
  const char* data = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
  return data ? std::string(data, ::SizeofResource(module, found)) : std::string();
}

TEST(SetupResources, ManifestVersionAndPayload) {
  lumora::ScopedLibrary setup(::LoadLibraryExW(lumora_test::BesideProgram(L"LumoraSetup.exe").c_str(), nullptr,
                                               LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(setup);
  const std::string manifest = ResourceText(setup.get(), RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
  EXPECT_NE(manifest.find("level=\"requireAdministrator\" uiAccess=\"false\""), std::string::npos);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  for (const char* os : {"e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
                         "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
                         "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
    EXPECT_NE(manifest.find(os), std::string::npos) << os;

  const std::string version = ResourceText(setup.get(), RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO));
  ASSERT_GE(version.size(), 40u + sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = reinterpret_cast<const VS_FIXEDFILEINFO*>(version.data() + 40);
  ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 15u);
  EXPECT_EQ(fixed->dwFileVersionLS, (1u << 16) | 44u);

  // The payload: a 7z archive.
  EXPECT_EQ(ResourceText(setup.get(), L"Active7z", MAKEINTRESOURCEW(IDR_PAYLOAD)).substr(0, 6), std::string("7z\xBC\xAF\x27\x1C", 6));

  // The window's skin archive (zip) and the licence texts.
  EXPECT_EQ(ResourceText(setup.get(), L"SkinZip", MAKEINTRESOURCEW(IDR_SETUP_SKIN_ZIP)).substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(ResourceText(setup.get(), L"License", MAKEINTRESOURCEW(IDR_LICENSE_ZH)).substr(0, 2), std::string("\xFF\xFE", 2));
  EXPECT_FALSE(ResourceText(setup.get(), L"License_en", MAKEINTRESOURCEW(IDR_LICENSE_EN)).empty());
}

// Only the test build answers the kit's test seam.
TEST(SetupResources, TestSeamOnlyInTheTestBuild) {
  const std::string shipped = ReadWholeFile(lumora_test::BesideProgram(L"LumoraSetup.exe"));
  const std::string test_build = ReadWholeFile(lumora_test::BesideProgram(L"LumoraSetup_testseam.exe"));
  ASSERT_FALSE(shipped.empty());
  ASSERT_FALSE(test_build.empty());
  const std::wstring name = L"LumoraDuiLibTestSeam";
  const std::string bytes(reinterpret_cast<const char*>(name.data()), name.size() * 2);
  EXPECT_EQ(shipped.find(bytes), std::string::npos);
  EXPECT_NE(test_build.find(bytes), std::string::npos);
}

}  // namespace

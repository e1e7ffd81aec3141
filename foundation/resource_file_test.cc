#include "resource_file.h"

#include <gtest/gtest.h>

#include <string>

#include "os_info.h"
#include "resource_file_test_ids.h"
#include "scratch_dir.h"
#include "users_grant.h"

namespace {

// "Lumora payload\0" (the string's own terminator is not kept by the resource
// compiler, the explicit one is), then the words 0x0201 and 0xFFFE.
const std::string kPayload("Lumora payload\0\x01\x02\xFE\xFF", 19);

}  // namespace

TEST(ResourceFile, LoadResourceData) {
  DWORD size = 0;
  const void* bytes = LoadResourceData(nullptr, IDR_TEST_PAYLOAD, L"TESTBIN", &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(bytes), size), kPayload);
  EXPECT_NE(LoadResourceData(nullptr, IDR_TEST_PAYLOAD, L"TESTBIN", nullptr), nullptr);

  size = 77;
  EXPECT_EQ(LoadResourceData(nullptr, 999, L"TESTBIN", &size), nullptr);
  EXPECT_EQ(size, 77u);
}

TEST(ResourceFile, ExtractToFile) {
  InitSysUtil(GetModuleHandleW(nullptr));
  lumora_test::ScratchDir scratch(L"res");
  const std::wstring file = scratch / L"Lumora\\Active.7z";
  ASSERT_TRUE(ExtractResourceToFile(file.c_str(), nullptr, IDR_TEST_PAYLOAD, L"TESTBIN"));
  EXPECT_EQ(lumora_test::ReadTextFile(file), kPayload);
  lumora_test::ExpectUsersGrant(file, true);

  // An existing file is replaced.
  ASSERT_TRUE(lumora_test::WriteWholeFile(file, std::string(100, 'z')));
  ASSERT_TRUE(ExtractResourceToFile(file.c_str(), nullptr, IDR_TEST_PAYLOAD, L"TESTBIN"));
  EXPECT_EQ(lumora_test::ReadTextFile(file), kPayload);

  const std::wstring other = scratch / L"other.bin";
  EXPECT_FALSE(ExtractResourceToFile(other.c_str(), nullptr, 999, L"TESTBIN"));
  EXPECT_FALSE(ExtractResourceToFile(other.c_str(), nullptr, IDR_TEST_EMPTY, L"TESTBIN"));
  EXPECT_FALSE(lumora_test::Exists(other));

  // The file cannot be created: its "folder" is a file.
  EXPECT_FALSE(ExtractResourceToFile((file + L"\\x.bin").c_str(), nullptr, IDR_TEST_PAYLOAD, L"TESTBIN"));
}

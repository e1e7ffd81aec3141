// wine-prefix: own
#include "registry_util.h"

#include <gtest/gtest.h>

#include <string>

#include "scoped_handle.h"

namespace {

const wchar_t kKey[] = L"Software\\LumoraRegistryTest";

class RegistryUtil : public ::testing::Test {
 protected:
  void TearDown() override { RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kKey); }

  static void SetRaw(const wchar_t* value, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, value, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
  }
};

}  // namespace

TEST_F(RegistryUtil, WritesLandInTheThirtyTwoBitView) {
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"InstallPath", L"C:\\Program Files (x86)\\Lumora\\"));
  wchar_t text[MAX_PATH];
  ASSERT_TRUE(RegReadString(HKEY_LOCAL_MACHINE, kKey, L"InstallPath", text, sizeof(text)));
  EXPECT_STREQ(text, L"C:\\Program Files (x86)\\Lumora\\");

  HKEY native = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\LumoraRegistryTest", 0,
                          KEY_READ | KEY_WOW64_64KEY, &native),
            ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(native, L"InstallPath", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_SZ));
  RegCloseKey(native);
}

TEST_F(RegistryUtil, ReadStringFitsOrFailsEmpty) {
  const std::wstring fits(258, L'f');    // 516 bytes + terminator = 518
  const std::wstring too_long(259, L'l');
  const DWORD number = 7;
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"fits", fits.c_str()));
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"long", too_long.c_str()));
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"empty", L""));
  SetRaw(L"number", REG_DWORD, &number, sizeof(number));
  SetRaw(L"expand", REG_EXPAND_SZ, L"plain", 12);
  SetRaw(L"binary", REG_BINARY, L"abc", 8);
  SetRaw(L"unterminated", REG_SZ, L"abcd", 8);

  struct Case {
    const wchar_t* value;
    DWORD size;
    bool ok;
    std::wstring want;
  } cases[] = {
      {L"fits", 520, true, fits},
      {L"fits", 260, true, fits},  // 260 counts as characters
      {L"long", 520, false, L""},
      {L"long", 260, false, L""},
      {L"fits", 518, false, L""},  // the uninstaller's size: 516 bytes readable
      {L"empty", 520, true, L""},
      {L"expand", 520, true, L"plain"},
      {L"unterminated", 520, true, L"abcd"},
      {L"number", 520, false, L""},
      {L"binary", 520, false, L""},
      {L"missing", 520, false, L""},
  };
  for (const Case& c : cases) {
    wchar_t buffer[MAX_PATH + 8];
    wmemset(buffer, L'x', MAX_PATH + 8);
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, kKey, c.value, buffer, c.size), c.ok) << c.value << " " << c.size;
    EXPECT_EQ(std::wstring(buffer), c.want) << c.value << " " << c.size;
    const DWORD chars = c.size == MAX_PATH ? MAX_PATH : c.size / 2;
    EXPECT_EQ(buffer[chars], L'x') << "wrote past the buffer: " << c.value;
  }
}

TEST_F(RegistryUtil, ReadDwordGivesTheDefaultUnlessADword) {
  const DWORD one = 1, zero = 0;
  SetRaw(L"one", REG_DWORD, &one, sizeof(one));
  SetRaw(L"zero", REG_DWORD, &zero, sizeof(zero));
  SetRaw(L"text", REG_SZ, L"0", 4);
  SetRaw(L"short", REG_BINARY, "\0", 1);
  EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, kKey, L"one", 5), 1u);
  EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, kKey, L"zero", 5), 0u);
  EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, kKey, L"text", 5), 5u);
  EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, kKey, L"short", 5), 5u);
  EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, kKey, L"missing", 5), 5u);
  EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, L"Software\\LumoraNoSuchKey", L"one", 9), 9u);
}

TEST_F(RegistryUtil, DeleteKeyTreeRemovesTheKeyWithItsSubkeys) {
  const std::wstring deep = std::wstring(kKey) + L"\\shell\\open\\command";
  const std::wstring sibling = std::wstring(kKey) + L"Sibling";
  // A trailing separator names the same key.
  for (const std::wstring& name : {std::wstring(kKey), std::wstring(kKey) + L"\\", std::wstring(kKey) + L"\\\\"}) {
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, deep.c_str(), nullptr, L"\"Launch.exe\" /shellopen=\"%1\""));
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"FriendlyTypeName", L"x"));
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, sibling.c_str(), L"kept", L"y"));
    EXPECT_TRUE(RegDeleteKeyTree(HKEY_LOCAL_MACHINE, name.c_str())) << name;
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ | KEY_WOW64_32KEY, &key), ERROR_FILE_NOT_FOUND)
        << name;
    if (key) RegCloseKey(key);
    wchar_t kept[MAX_PATH];
    EXPECT_TRUE(RegReadString(HKEY_LOCAL_MACHINE, sibling.c_str(), L"kept", kept, sizeof(kept))) << name;
    EXPECT_FALSE(RegDeleteKeyTree(HKEY_LOCAL_MACHINE, name.c_str())) << name;
  }
  EXPECT_TRUE(RegDeleteKeyTree(HKEY_LOCAL_MACHINE, sibling.c_str()));
}

TEST_F(RegistryUtil, DeleteKeyTreeRefusesAnEmptyName) {
  // The test key itself is one root, so that emptying the root would show.
  const std::wstring child = std::wstring(kKey) + L"\\child";
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"kept", L"y"));
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, child.c_str(), L"kept", L"z"));
  lumora::ScopedRegKey test_key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, test_key.receive()),
            ERROR_SUCCESS);
  for (HKEY root : {test_key.get(), HKEY_LOCAL_MACHINE}) {
    for (const wchar_t* name : {L"", L"\\", L"\\\\", static_cast<const wchar_t*>(nullptr)}) {
      const std::wstring shown = name ? L"\"" + std::wstring(name) + L"\"" : L"null";
      EXPECT_FALSE(RegDeleteKeyTree(root, name)) << shown;
      wchar_t kept[MAX_PATH];
      EXPECT_TRUE(RegReadString(test_key.get(), nullptr, L"kept", kept, sizeof(kept))) << shown;
      EXPECT_TRUE(RegReadString(test_key.get(), L"child", L"kept", kept, sizeof(kept))) << shown;
    }
  }
}

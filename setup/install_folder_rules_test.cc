#include "install_folder_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(InstallFolderRules, OnlyTheProductsOwnFolderMayBeEmptied) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* registered;
    bool own;
  } cases[] = {
      {L"D:\\Lumora\\", L"", true},
      {L"D:\\Apps\\lumora", L"", true},
      {L"D:\\Apps\\LUMORA\\.\\", L"", true},
      {L"D:\\Lumora\\Docs\\", L"", false},
      {L"D:\\Lumora\\Docs\\", L"d:\\lumora\\docs", true},
      {L"D:\\Lumora\\Docs", L"D:\\Lumora\\Docs\\", true},
      {L"D:\\Apps\\Client\\", L"D:\\Apps\\Other\\", false},
      // ".." is resolved before the test: this is C:\Windows.
      {L"C:\\Lumora\\..\\Windows\\", L"", false},
      {L"C:\\Windows\\Lumora\\..", L"", false},
      {L"D:\\LumoraX\\", L"", false},
      {L"", L"", false},
      {L"", L"C:\\", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsProductOwnFolder(c.folder, c.registered), c.own)
        << testing::PrintToString(std::wstring(c.folder)) << " / "
        << testing::PrintToString(std::wstring(c.registered));
  }
}

}  // namespace

// Registrations and cleanup of the install manager, read back from the
// registry, the settings file and the shortcut folders.
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include "data_paths.h"
#include "file_text.h"
#include "install_mgr.h"
#include "install_names.h"
#include "installed_state.h"
#include "registry_values.h"
#include "scoped_handle.h"
#include "setup_test_support.h"
#include "sys_util.h"
#include "text_convert.h"
#include "ui_language.h"

using lumora_test::Utf8;
using lumora_test::WriteWholeFile;

namespace {

constexpr wchar_t kOtherAppPaths[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Other.exe";

std::wstring Ini(const wchar_t* key) {
  wchar_t value[MAX_PATH] = {};
  ::GetPrivateProfileStringW(kUpdateSection, key, L"<missing>", value, MAX_PATH,
                             GetConfigIniPath().c_str());
  return value;
}

class Registrations : public testing::Test {
 protected:
  Registrations() { manager_.SetInstallPath(L"C:\\Program Files (x86)"); }
  CKVInstallMgr manager_;
  const std::wstring install_ = L"C:\\Program Files (x86)\\Lumora\\";
};

TEST_F(Registrations, UninstallEntryAndCleanupOfIt) {
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kOtherAppPaths, L"", L"C:\\Other.exe"));
  manager_.WriteUninstallInfo();
  // Unquoted, blanks and all.
  EXPECT_EQ(HklmText(kUninstallKey, L"UninstallString"),
            L"C:\\Program Files (x86)\\Lumora\\uninst.exe");
  EXPECT_EQ(HklmText(kAppPathsKey, L""), install_ + L"Launch.exe");
  const std::wstring names[] = {L"DisplayName",  L"UninstallString", L"DisplayIcon",
                                L"DisplayVersion", L"URLInfoAbout",  L"Publisher",
                                L"InstallPath", L"InstallTime"};
  const auto values = lumora_test::RegValues(HKEY_LOCAL_MACHINE, kUninstallKey);
  ASSERT_EQ(values.size(), 8u);
  for (const std::wstring& name : names) EXPECT_NE(HklmText(kUninstallKey, name.c_str()), L"<missing>");

  manager_.CleanupPreviousInstall();
  EXPECT_FALSE(lumora_test::RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(lumora_test::RegKeyExists(HKEY_LOCAL_MACHINE, kAppPathsKey));
  EXPECT_EQ(HklmText(kOtherAppPaths, L""), L"C:\\Other.exe");
}

TEST_F(Registrations, VersionRecordRotation) {
  const std::wstring ini = GetConfigIniPath();
  struct Case {
    const wchar_t* newest;  // null: no settings file
    const wchar_t* older;
    const wchar_t* stored_old;
    bool old_folder_deleted;
  } cases[] = {
      {L"1.15.1.40", L"1.15.1.30", L"1.15.1.40", true},
      {nullptr, nullptr, L"", false},
      {L"1.15.1.40", L"", L"1.15.1.40", false},
      // Not a version folder inside the install folder: nothing goes.
      {L"1.15.1.40", L"..\\1.15.1.30", L"1.15.1.40", false},
      {L"1.15.1.40", L"1.15.1.44", L"1.15.1.40", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newest ? Utf8(std::wstring(c.newest) + L" / " + c.older) : "no file");
    ForceDeleteFile(ini.c_str());
    CreateDirTree((install_ + L"1.15.1.30").c_str());
    CreateDirTree((install_ + L"1.15.1.44").c_str());
    if (c.newest) {
      WriteIniString(kUpdateSection, kNewVersionKey, c.newest, ini.c_str());
      WriteIniString(kUpdateSection, kOldVersionKey, c.older, ini.c_str());
    }
    manager_.RotateUpdateIni();
    EXPECT_EQ(Ini(kNewVersionKey), L"1.15.1.44");
    EXPECT_EQ(Ini(kOldVersionKey), c.stored_old);
    EXPECT_EQ(!::PathIsDirectoryW((install_ + L"1.15.1.30").c_str()), c.old_folder_deleted);
    EXPECT_TRUE(::PathIsDirectoryW((install_ + L"1.15.1.44").c_str()));
  }

  manager_.WriteUpdateIni();
  EXPECT_EQ(Ini(kNewVersionKey), L"1.15.1.44");
  EXPECT_EQ(Ini(kOldVersionKey), L"");
}

// After an installation in the other UI language only this language's
// desktop shortcut is left (the Chinese UI removes both names first; the
// English one relies on the cleanup).
TEST_F(Registrations, ShortcutsFollowTheUiLanguage) {
  const std::wstring desktop = SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\";
  const bool english = IsEnglishUi();
  const std::wstring mine = english ? L"Lumora.lnk" : L"LumoraClass.lnk";
  const std::wstring other = english ? L"LumoraClass.lnk" : L"Lumora.lnk";
  ASSERT_TRUE(WriteWholeFile(desktop + other, "previous"));
  if (english) manager_.DeleteShortcuts();
  manager_.CreateShortcuts();

  EXPECT_FALSE(::PathFileExistsW((desktop + other).c_str()));
  lumora::ScopedComInit com(COINIT_APARTMENTTHREADED);
  ShortcutInfo info;
  ASSERT_TRUE(ReadShortcut(desktop + mine, &info));
  EXPECT_EQ(info.target, install_ + L"Launch.exe");
  EXPECT_EQ(info.arguments, L"/desktop");
  EXPECT_EQ(info.working_dir, L"C:\\Program Files (x86)\\Lumora");
  EXPECT_EQ(info.description, english ? L"Lumora" : L"LumoraClass");
  const std::wstring start_menu = SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora\\";
  ASSERT_TRUE(ReadShortcut(
      start_menu + (english ? L"Uninstall Lumora.lnk" : L"卸载 LumoraClass.lnk"), &info));
  EXPECT_EQ(info.target, install_ + L"uninst.exe");
  EXPECT_EQ(info.description, english ? L"Lumora Uninstall" : L"LumoraClass 卸载程序");

  manager_.DeleteShortcuts();
  EXPECT_FALSE(::PathFileExistsW((desktop + mine).c_str()));
  EXPECT_FALSE(::PathFileExistsW(start_menu.c_str()));
}

// CreateShortcuts balances only its own COM initialisation.
TEST_F(Registrations, ShortcutsOnAMultithreadedApartmentThread) {
  lumora::ScopedComInit mta(COINIT_MULTITHREADED);
  ASSERT_TRUE(mta.succeeded());
  manager_.CreateShortcuts();
  // Still in the multithreaded apartment.
  EXPECT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
  ::CoUninitialize();
}

}  // namespace

#include "fake_installation.h"

#include <shlobj.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "data_paths.h"
#include "lumora_version.h"
#include "special_folders.h"
#include "text_convert.h"

using lumora_test::Utf8;

namespace uninstall_test {

std::wstring FakeInstallation::DefaultInstallFolder() {
  return SpecialFolder(kCsidlProgramFiles32) + L"\\Lumora\\";
}

FakeInstallation::FakeInstallation(const std::wstring& install_folder) : install(install_folder) {
  // The client's programs and the uninstaller under test.
  CopyBinary(L"sample_client_Launch.exe", install + L"Launch.exe");
  CopyBinary(L"QenUninstall_testseam.exe", Uninstaller());
  for (const wchar_t* name : {L"Lumora", L"Update", L"Report"}) {
    CopyBinary(std::wstring(L"sample_client_") + name + L".exe", VersionFolder() + L"\\" + name + L".exe");
  }
  WriteFile(VersionFolder() + L"\\resources\\skin\\readme.txt", "client data\r\n");

  // Registry entries.
  const std::pair<const wchar_t*, std::wstring> values[] = {
      {L"DisplayName", L"Lumora"},
      {L"UninstallString", install + L"uninst.exe"},
      {L"DisplayIcon", install + L"Launch.exe"},
      {L"DisplayVersion", LUMORA_VERSION_W},
      {L"URLInfoAbout", LUMORA_MAIN_HOST_W},
      {L"Publisher", L"Lumora Inc."},
      {L"InstallPath", install},
      {L"InstallTime", L"202612161200"},
  };
  for (const auto& value : values) RegSetString(HKEY_LOCAL_MACHINE, kUninstallKey, value.first, value.second);
  RegSetString(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Lumora.exe", nullptr, install + L"Launch.exe");
  RegSetString(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Launch.exe", nullptr, install + L"Launch.exe");
  RegSetString(HKEY_LOCAL_MACHINE, kUrlProtocolKey, nullptr, L"Enter Class Room Protocol");
  RegSetString(HKEY_LOCAL_MACHINE, std::wstring(kUrlProtocolKey) + L"\\shell\\open\\command", nullptr,
            L"\"" + install + L"Launch.exe\" /shellopen=\"%1\"");
  RegSetString(HKEY_LOCAL_MACHINE, kRunKey, L"Path", install + L"Launch.exe");
  RegSetString(HKEY_LOCAL_MACHINE, kProductKey, L"Version", LUMORA_VERSION_W);
  lumora::ScopedRegKey user_key;
  RegCreateKeyExW(HKEY_CURRENT_USER, kProductKey, 0, nullptr, 0, KEY_WRITE, nullptr, user_key.receive(), nullptr);

  // Shortcuts: both names on both desktops, the Start-menu folder, and one
  // shortcut of another program.
  common_desktop = SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
  user_desktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY);
  start_menu = SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora";
  for (const std::wstring& desktop : {common_desktop, user_desktop}) {
    WriteFile(desktop + L"\\Lumora.lnk", "shortcut");
    WriteFile(desktop + L"\\LumoraClass.lnk", "shortcut");
  }
  WriteFile(common_desktop + L"\\Other.lnk", "shortcut");
  WriteFile(start_menu + L"\\Lumora.lnk", "shortcut");
  WriteFile(start_menu + L"\\Uninstall Lumora.lnk", "shortcut");

  // The user's data folder and the common ones.
  WriteFile(DataFolder() + L"\\config.ini", "[UPDATE]\r\nLumoraNew=" LUMORA_VERSION_A "\r\nLumoraOld=\r\n");
  for (const wchar_t* name : {L"Cache\\c.bin", L"logs\\Lumora_1.log", L"upload\\u.bin", L"update\\p.bin"}) {
    WriteFile(DataFolder() + L"\\" + name, "data");
  }
  program_data = SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\Lumora";
  common_data = GetCommonAppDataDir(false);
  WriteFile(program_data + L"\\state.dat", "state");
  WriteFile(common_data + L"\\html\\index.html", "<html></html>");
}

void FakeInstallation::AddTestModeIni() { WriteFile(DataFolder() + L"\\testmode.ini", "[test]\r\nmode=1\r\n"); }

std::wstring FakeInstallation::VersionFolder() const { return install + LUMORA_VERSION_W; }

std::wstring FakeInstallation::DataFolder() const { return GetAppDataDir(false); }

bool StartClient(const FakeInstallation& installation, std::vector<ChildProcess>* processes) {
  processes->push_back(StartProgram(installation.install + L"Launch.exe"));
  processes->push_back(StartProgram(installation.VersionFolder() + L"\\Lumora.exe"));
  return WaitFor([] { return FindWindowW(L"Lumora_UIMainFrame", nullptr) && FindWindowW(L"Lumora_Sample_Launch", nullptr); },
                 lumora_test::kProgramUpMs);
}

void ExpectUninstalled(const FakeInstallation& installation, bool testmode) {
  // The running uninstaller may keep its own file, and with it the folder;
  // Wine cannot unlink a Unix link to a folder (Windows removes it).
  for (const std::wstring& name : ListFolder(installation.install)) {
    const DWORD attributes = GetFileAttributesW((installation.install + name).c_str());
    EXPECT_TRUE(name == L"uninst.exe" || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) << Utf8(name) << " left";
  }

  // The data folder keeps only the uninstaller's own open log (and a held
  // testmode.ini).
  std::vector<std::wstring> data_left = ListFolder(installation.DataFolder());
  std::vector<std::wstring> expected_data{L"logs"};
  if (testmode) expected_data.insert(expected_data.begin(), L"testmode.ini");
  std::sort(expected_data.begin(), expected_data.end());
  EXPECT_EQ(data_left, expected_data);
  for (const std::wstring& name : ListFolder(installation.DataFolder() + L"\\logs")) {
    EXPECT_EQ(name.compare(0, 16, L"LumoraUninstall_"), 0) << Utf8(name);
  }
  EXPECT_FALSE(Exists(installation.program_data));
  EXPECT_TRUE(Exists(installation.common_data + L"\\html\\index.html"));

  for (const std::wstring& desktop : {installation.common_desktop, installation.user_desktop}) {
    EXPECT_FALSE(Exists(desktop + L"\\Lumora.lnk"));
    EXPECT_FALSE(Exists(desktop + L"\\LumoraClass.lnk"));
  }
  EXPECT_TRUE(Exists(installation.common_desktop + L"\\Other.lnk"));
  EXPECT_FALSE(Exists(installation.start_menu));

  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kRunKey));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora",
                         RegView::k64));
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Launch.exe"));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kProductKey));
  EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Lumora", RegView::k64));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kProductKey));
  // Kept: the App Paths entry the installer wrote and the URL protocol.
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Lumora.exe"));
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, std::wstring(kUrlProtocolKey) + L"\\shell\\open\\command"));
}

}  // namespace uninstall_test

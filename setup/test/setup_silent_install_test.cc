// LumoraSetup.exe /Silentinstall run the way the client's updater runs it,
// in this test's own prefix; files, registry and shortcuts read back after.
// wine-prefix: own
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_text.h"
#include "firewall_fake_record.h"
#include "folder_list.h"
#include "install_names.h"
#include "installed_state.h"
#include "links.h"
#include "payload_test_support.h"
#include "registry_values.h"
#include "scoped_handle.h"
#include "setup_test_support.h"
#include "stub_process.h"
#include "sys_util.h"
#include "temp_paths.h"
#include "text_convert.h"
#include "ui_language.h"
#include "updater_fake_client.h"

using lumora_test::ListTree;
using lumora_test::ReadWholeFile;
using lumora_test::Utf8;
using lumora_test::WriteWholeFile;

namespace {

constexpr DWORD kSetupTimeoutMs = 240000;

std::wstring IniValue(const wchar_t* key) {
  wchar_t value[MAX_PATH] = {};
  const std::wstring ini = SpecialFolder(CSIDL_APPDATA) + L"\\LumoraData\\config.ini";
  ::GetPrivateProfileStringW(L"UPDATE", key, L"<missing>", value, MAX_PATH, ini.c_str());
  return value;
}

// Every folder and file below `root`, with the files' bytes.
std::map<std::wstring, std::string> Contents(const std::wstring& root) {
  std::map<std::wstring, std::string> contents;
  for (const std::wstring& entry : ListTree(root))
    contents[entry] = entry.back() == L'\\' ? std::string() : ReadWholeFile(root + L"\\" + entry);
  return contents;
}

class SilentInstall : public testing::Test {
 protected:
  void SetUp() override {
    firewall_record_ = UseFirewallFake(L"silent_install_firewall.txt");
    ASSERT_FALSE(firewall_record_.empty());
    ASSERT_TRUE(updater_.Start());
  }

  // Runs the installer; the results the updater received.
  std::vector<int> Install(const wchar_t* program = L"LumoraSetup.exe") {
    DWORD exit_code = 1;
    EXPECT_TRUE(RunSilentSetup(program, kSetupTimeoutMs, &exit_code));
    EXPECT_EQ(exit_code, 0u);
    updater_.WaitForResults(1, 10000);
    return updater_.Results();
  }

  // Everything of the payload, byte for byte, and nothing left of the archive.
  void ExpectPayloadIn(const std::wstring& install) {
    EXPECT_FALSE(::PathFileExistsW((install + L"Active.7z").c_str()));
    const std::wstring folder = install.substr(0, install.size() - 1);
    for (const std::wstring& entry : ListTree(PayloadClientDir())) {
      const std::wstring expected = PayloadClientDir() + L"\\" + entry;
      if (entry.back() == L'\\') {
        EXPECT_TRUE(::PathIsDirectoryW((folder + L"\\" + entry).c_str())) << Utf8(entry);
      } else {
        EXPECT_EQ(ReadWholeFile(folder + L"\\" + entry), ReadWholeFile(expected)) << Utf8(entry);
      }
    }
  }

  void ExpectRegisteredAt(const std::wstring& install) {
    EXPECT_EQ(HklmText(kAppPathsKey, L""), install + L"Launch.exe");
    EXPECT_EQ(HklmText(kUninstallKey, L"DisplayName"), L"Lumora");
    EXPECT_EQ(HklmText(kUninstallKey, L"UninstallString"), install + L"uninst.exe");
    EXPECT_EQ(HklmText(kUninstallKey, L"DisplayIcon"), install + L"Launch.exe");
    EXPECT_EQ(HklmText(kUninstallKey, L"DisplayVersion"), L"1.15.1.44");
    EXPECT_EQ(HklmText(kUninstallKey, L"URLInfoAbout"), L"www.lumora.example");
    EXPECT_EQ(HklmText(kUninstallKey, L"Publisher"), L"Lumora Inc.");
    EXPECT_EQ(HklmText(kUninstallKey, L"InstallPath"), install);
    const std::wstring time = HklmText(kUninstallKey, L"InstallTime");
    EXPECT_EQ(time.size(), 12u);
    EXPECT_EQ(time.find_first_not_of(L"0123456789"), std::wstring::npos) << Utf8(time);
    // The silent road registers no URL protocol.
    EXPECT_FALSE(lumora_test::RegKeyExists(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Lumora"));
  }

  void ExpectShortcutsTo(const std::wstring& install) {
    const bool english = IsEnglishUi();
    const std::wstring client = english ? L"Lumora.lnk" : L"LumoraClass.lnk";
    const std::wstring uninstall = english ? L"Uninstall Lumora.lnk" : L"卸载 LumoraClass.lnk";
    const std::wstring start_menu = SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora\\";
    const std::wstring working_dir = install.substr(0, install.size() - 1);
    struct Expected {
      std::wstring lnk, target, arguments;
    } expected[] = {
        {SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\" + client, install + L"Launch.exe",
         L"/desktop"},
        {start_menu + client, install + L"Launch.exe", L"/startmenu"},
        {start_menu + uninstall, install + L"uninst.exe", L""},
    };
    for (const Expected& e : expected) {
      ShortcutInfo info;
      ASSERT_TRUE(ReadShortcut(e.lnk, &info)) << Utf8(e.lnk);
      EXPECT_EQ(info.target, e.target);
      EXPECT_EQ(info.arguments, e.arguments);
      EXPECT_EQ(info.working_dir, working_dir);
    }
  }

  void ExpectFirewallEntries(size_t from, const std::wstring& install) {
    const std::vector<FirewallFakeEntry> entries = ReadFirewallFakeRecord(firewall_record_);
    const std::wstring version = install + L"1.15.1.44\\";
    // In table order.
    const std::pair<const wchar_t*, std::wstring> table[] = {
        {L"Lumora-Launch", install + L"Launch.exe"},
        {L"Lumora-Lumora", version + L"Lumora.exe"},
        {L"Lumora-Update", version + L"Update.exe"},
        {L"Lumora-Report", version + L"Report.exe"},
        {L"Lumora-Vorlen", version + L"Vorlen.exe"},
        {L"Lumora-LumoraMedia", version + L"LumoraMedia.exe"},
        {L"Lumora-Dastrel", version + L"Dastrel.exe"},
        {L"Lumora-QenScreenShare", version + L"QenScreenShare.exe"},
    };
    ASSERT_EQ(entries.size(), from + 8);
    for (size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(entries[from + i].name, table[i].first);
      EXPECT_EQ(entries[from + i].image_path, table[i].second);
      EXPECT_TRUE(entries[from + i].enabled);
    }
  }

  lumora::ScopedComInit com_{COINIT_APARTMENTTHREADED};
  UpdaterFake updater_;
  std::wstring firewall_record_;
};

TEST_F(SilentInstall, FreshMachineGetsTheClientInAppData) {
  // A running client is not stopped by the silent road.
  lumora_test::ScopedTempDir dir(L"silent_client");
  lumora_test::StubProcess client(dir, L"Lumora.exe", L"Lumora_UIMainFrame");
  ASSERT_TRUE(client.Up());

  EXPECT_EQ(Install(), std::vector<int>{1});

  const std::wstring install = DefaultInstallFolder();
  ExpectPayloadIn(install);
  ExpectRegisteredAt(install);
  ExpectShortcutsTo(install);
  EXPECT_EQ(IniValue(L"LumoraNew"), L"1.15.1.44");
  EXPECT_EQ(IniValue(L"LumoraOld"), L"");
  ExpectFirewallEntries(0, install);
  EXPECT_TRUE(client.Running());
  EXPECT_TRUE(LogHas(SetupLogLines(), "/S "));
}

TEST_F(SilentInstall, RegisteredFolderIsUpdatedInPlace) {
  const std::wstring install = L"C:\\Apps\\Client\\";
  CreateDirTree((install + L"1.15.1.30").c_str());
  ASSERT_TRUE(WriteWholeFile(install + L"notes.txt", "kept"));
  ASSERT_TRUE(WriteWholeFile(install + L"1.15.1.30\\old.dll", "old"));
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallPath", install.c_str()));
  // What a previous installation left: a version record, a shortcut of the
  // other UI language, a Run key.
  const std::wstring ini = SpecialFolder(CSIDL_APPDATA) + L"\\LumoraData\\config.ini";
  WriteIniString(L"UPDATE", L"LumoraNew", L"1.15.1.40", ini.c_str());
  WriteIniString(L"UPDATE", L"LumoraOld", L"1.15.1.30", ini.c_str());
  const std::wstring other_lnk = SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY) +
                                 (IsEnglishUi() ? L"\\LumoraClass.lnk" : L"\\Lumora.lnk");
  ASSERT_TRUE(WriteWholeFile(other_lnk, "old shortcut"));
  RegWriteString(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora",
                 L"x", L"y");
  const size_t firewall_before = ReadFirewallFakeRecord(firewall_record_).size();

  EXPECT_EQ(Install(), std::vector<int>{1});

  ExpectPayloadIn(install);
  EXPECT_EQ(ReadWholeFile(install + L"notes.txt"), "kept");
  // The cleanup deleted the record first, so no version folder goes.
  EXPECT_EQ(ReadWholeFile(install + L"1.15.1.30\\old.dll"), "old");
  EXPECT_EQ(IniValue(L"LumoraNew"), L"1.15.1.44");
  EXPECT_EQ(IniValue(L"LumoraOld"), L"");
  ExpectRegisteredAt(install);
  ExpectShortcutsTo(install);
  EXPECT_FALSE(::PathFileExistsW(other_lnk.c_str()));
  EXPECT_FALSE(lumora_test::RegKeyExists(HKEY_LOCAL_MACHINE,
                              L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora"));
  ExpectFirewallEntries(firewall_before, install);
}

// The version folder of the installation is a link to a folder elsewhere:
// the link goes, the version is unpacked into a real folder, and the folder
// the link pointed to stays as it was. The test build removes a Unix link as
// Windows removes a link, which Wine cannot.
TEST_F(SilentInstall, VersionFolderThatIsALinkBecomesARealFolder) {
  const std::wstring install = L"C:\\Apps\\Linked\\";
  const std::wstring outside = L"C:\\Elsewhere";
  CreateDirTree(install.c_str());
  CreateDirTree(outside.c_str());
  ASSERT_TRUE(WriteWholeFile(outside + L"\\Lumora.exe", "not the client"));
  ASSERT_TRUE(WriteWholeFile(outside + L"\\notes.txt", "kept"));
  const std::wstring version = install + L"1.15.1.44";
  if (!lumora_test::PlantFolderLink(version, outside)) GTEST_SKIP() << "no folder links here";
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallPath", install.c_str()));

  EXPECT_EQ(Install(L"LumoraSetup_testseam.exe"), std::vector<int>{1});

  ExpectPayloadIn(install);
  EXPECT_EQ(::GetFileAttributesW(version.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(ListTree(outside), (std::vector<std::wstring>{L"Lumora.exe", L"notes.txt"}));
  EXPECT_EQ(ReadWholeFile(outside + L"\\Lumora.exe"), "not the client");
  EXPECT_EQ(ReadWholeFile(outside + L"\\notes.txt"), "kept");
  EXPECT_TRUE(LogHas(SetupLogLines(), "link in place of a folder removed: " + Utf8(version)));
  ExpectRegisteredAt(install);
}

// A link planted where the installer works: at the install folder, on a
// data folder, as the settings file. Nothing outside is deleted, written or
// created; the updater hears whether the client is in place. Wine cannot
// remove a link itself: the shipped road refuses (the refusing test seam),
// the test build removes it from the Unix side as Windows would.
TEST_F(SilentInstall, LinksAtTheEdgesAreNotFollowed) {
  const std::wstring user_data = SpecialFolder(CSIDL_APPDATA) + L"\\LumoraData";
  const std::wstring common_data = SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\LumoraData";
  const std::wstring install = DefaultInstallFolder();
  const std::wstring install_name = install.substr(0, install.size() - 1);
  const std::wstring ini = user_data + L"\\config.ini";
  const std::string link_found = "a link, or reached through one: ";
  const struct {
    const char* what;
    std::wstring link;
    const wchar_t* program;
    bool refuse;
    int answer;
    std::string log;  // none where the log itself would go through the link
  } rows[] = {
      {"install folder, link kept", install_name, L"LumoraSetup_testseam.exe", true, 0,
       "install folder refused, a link that cannot be removed: " + Utf8(install_name)},
      {"install folder, link removed", install_name, L"LumoraSetup_testseam.exe", false, 1,
       "link in place of the install folder removed: " + Utf8(install_name)},
      {"common data folder", common_data, L"LumoraSetup.exe", false, 1,
       "data folder left alone, " + link_found + Utf8(common_data)},
      {"user data folder", user_data, L"LumoraSetup.exe", false, 1, ""},
      {"settings file", ini, L"LumoraSetup.exe", false, 1,
       "version record not written, " + link_found + Utf8(ini)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    lumora_test::ScopedTempDir outside(L"silent_outside");
    for (const wchar_t* folder : {L"html", L"Cache", L"logs", L"update"})
      CreateDirTree((outside.Path(folder) + L"\\").c_str());
    ASSERT_TRUE(WriteWholeFile(outside.Path(L"Launch.exe"), "not the client"));
    ASSERT_TRUE(WriteWholeFile(outside.Path(L"html\\index.html"), "kept"));
    ASSERT_TRUE(WriteWholeFile(outside.Path(L"Cache\\c.bin"), "kept"));
    ASSERT_TRUE(WriteWholeFile(outside.Path(L"config.ini"), "[UPDATE]\r\nLumoraNew=0.1\r\n"));
    const auto before = Contents(outside.path());

    // What stands at the link's name is set aside, and put back after.
    const std::wstring aside = row.link + L".aside";
    const bool set_aside = ::MoveFileW(row.link.c_str(), aside.c_str()) != FALSE;
    const bool planted = row.link == ini
                             ? lumora_test::PlantFileLink(row.link, outside.Path(L"config.ini"))
                             : lumora_test::PlantFolderLink(row.link, outside.path());
    if (!planted) GTEST_SKIP() << "no links here";
    DeleteSetupLogs();
    RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);  // the default folder is used
    ::SetEnvironmentVariableW(L"LUMORA_LINK_REMOVE_REFUSE", row.refuse ? L"1" : nullptr);
    const size_t answered = updater_.Results().size();
    DWORD exit_code = 1;
    EXPECT_TRUE(RunSilentSetup(row.program, kSetupTimeoutMs, &exit_code));
    ::SetEnvironmentVariableW(L"LUMORA_LINK_REMOVE_REFUSE", nullptr);
    updater_.WaitForResults(answered + 1, 10000);
    const std::vector<std::string> lines = SetupLogLines();
    const bool still_link = (::GetFileAttributesW(row.link.c_str()) != INVALID_FILE_ATTRIBUTES) &&
                            lumora_test::RemovePlantedLink(row.link);

    EXPECT_EQ(updater_.Results().size(), answered + 1);
    if (updater_.Results().size() > answered) EXPECT_EQ(updater_.Results().back(), row.answer);
    EXPECT_EQ(Contents(outside.path()), before);
    if (!row.log.empty()) EXPECT_TRUE(LogHas(lines, row.log)) << row.log;
    if (row.answer == 1) ExpectPayloadIn(install);
    EXPECT_EQ(still_link, row.refuse || row.link != install_name);
    if (set_aside) {
      lumora_test::DeleteTree(row.link);
      ::MoveFileW(aside.c_str(), row.link.c_str());
    }
  }
}

}  // namespace

// install_inspect.exe: prints what a Lumora installation left on this machine.
//   install_inspect.exe [--silent-install SETUP_EXE]
// With --silent-install it first runs SETUP_EXE /Silentinstall the way the
// client's updater does (with the updater fake's window up and, in a test
// prefix, the firewall fake registered) and prints the result it received.
// Exit code: 0 when the install folder is registered (and, with
// --silent-install, the updater received success), 1 otherwise.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "child_process.h"
#include "firewall_fake_record.h"
#include "firewall_fake_registration.h"
#include "install_names.h"
#include "installed_state.h"
#include "registry_values.h"
#include "temp_paths.h"
#include "text_convert.h"
#include "updater_fake_client.h"

using lumora_test::Utf8;

namespace {

void Print(const std::wstring& line) {
  const std::string text = Utf8(line) + "\n";
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

// Runs the installer silently; the results the updater received.
std::vector<int> RunSilentInstall(const std::wstring& setup, const std::wstring& firewall_record) {
  if (RegisterFirewallFake()) {
    ::DeleteFileW(firewall_record.c_str());
    ::SetEnvironmentVariableW(kFirewallFakeRecordVariable, firewall_record.c_str());
  }
  UpdaterFake updater;
  if (!updater.Start()) {
    Print(L"updater fake did not start");
    return {};
  }
  const std::wstring command = lumora_test::QuotedCommand(setup, L"/Silentinstall");
  lumora_test::ChildProcess installer(command);
  if (!installer.started()) {
    Print(L"cannot start " + setup);
    return {};
  }
  Print(L"running: " + command);
  if (!installer.WaitForExit(300000)) {
    Print(L"the installer did not end");
    return {};
  }
  updater.WaitForResults(1, 5000);
  return updater.Results();
}

void PrintKey(const std::wstring& title, HKEY root, const std::wstring& key) {
  Print(L"");
  Print(title + L" (HKLM\\" + key + L"):");
  if (!lumora_test::RegKeyExists(root, key)) {
    Print(L"  (none)");
    return;
  }
  for (const auto& value : lumora_test::RegValues(root, key))
    Print(L"  " + (value.first.empty() ? L"(default)" : value.first) + L" = " + value.second);
}

void PrintShortcuts(const std::wstring& folder) {
  for (const auto& file : ListFiles(folder)) {
    const std::wstring& name = file.first;
    if (name.size() < 4 || _wcsicmp(name.c_str() + name.size() - 4, L".lnk") != 0) continue;
    ShortcutInfo info;
    if (!ReadShortcut(folder + L"\\" + name, &info)) {
      Print(L"  " + folder + L"\\" + name + L" (unreadable)");
      continue;
    }
    Print(L"  " + folder + L"\\" + name);
    Print(L"      target: " + info.target + L"  arguments: " + info.arguments);
    Print(L"      start in: " + info.working_dir + L"  description: " + info.description);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::CoInitialize(nullptr);
  const std::wstring firewall_record = lumora_test::TempPath(L"install_inspect_firewall.txt");
  bool ok = true;
  if (argc == 3 && std::wstring(argv[1]) == L"--silent-install") {
    const std::vector<int> results = RunSilentInstall(argv[2], firewall_record);
    std::wstring received;
    for (int result : results) received += std::to_wstring(result) + L" ";
    Print(L"updater received (1 success, 0 failure): " + (received.empty() ? L"nothing" : received));
    ok = results.size() == 1 && results[0] == 1;
  }

  std::wstring install;
  if (!lumora_test::RegGetString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, &install)) {
    Print(L"no Lumora installation registered");
    return 1;
  }
  Print(L"");
  Print(L"install folder: " + install);
  if (!install.empty() && install.back() == L'\\') install.pop_back();
  for (const auto& file : ListFiles(install)) {
    if (file.first.back() == L'\\')
      Print(L"  " + file.first);
    else
      Print(L"  " + file.first + L"  (" + std::to_wstring(file.second) + L" bytes)");
  }

  PrintKey(L"uninstall entry", HKEY_LOCAL_MACHINE, kUninstallKey);
  PrintKey(L"App Paths entry", HKEY_LOCAL_MACHINE, kAppPathsKey);
  PrintKey(L"URL protocol", HKEY_LOCAL_MACHINE, kUrlProtocolKey);

  Print(L"");
  Print(L"shortcuts:");
  PrintShortcuts(SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY));
  PrintShortcuts(SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora");

  Print(L"");
  Print(L"version record (LumoraData\\config.ini):");
  const std::wstring ini = SpecialFolder(CSIDL_APPDATA) + L"\\LumoraData\\config.ini";
  for (const wchar_t* key : {L"LumoraNew", L"LumoraOld"}) {
    wchar_t value[MAX_PATH] = {};
    ::GetPrivateProfileStringW(L"UPDATE", key, L"(none)", value, MAX_PATH, ini.c_str());
    Print(std::wstring(L"  ") + key + L" = " + value);
  }

  Print(L"");
  Print(L"firewall entries added:");
  for (const FirewallFakeEntry& entry : ReadFirewallFakeRecord(firewall_record))
    Print(L"  " + entry.name + L"  " + entry.image_path);
  return ok ? 0 : 1;
}

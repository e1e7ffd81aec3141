// An installation laid out the way the installer leaves it, and the checks
// of what an uninstallation leaves of it.
#pragma once

#include <string>
#include <vector>

#include "uninstall_test_support.h"

namespace uninstall_test {

// The install folder with the client's programs and "uninst.exe" (the
// uninstaller under test), its registry entries, shortcuts, the user's data
// folder and the common ones.
struct FakeInstallation {
  // `install` ends with a backslash.
  explicit FakeInstallation(const std::wstring& install = DefaultInstallFolder());
  static std::wstring DefaultInstallFolder();

  void AddTestModeIni();
  std::wstring Uninstaller() const { return install + L"uninst.exe"; }
  std::wstring VersionFolder() const;
  std::wstring DataFolder() const;

  std::wstring install;
  std::wstring common_desktop, user_desktop, start_menu, program_data, common_data;
};

// The stub client's "Launch.exe" and "Lumora.exe" of an installation,
// started; true when both show their windows.
bool StartClient(const FakeInstallation& installation, std::vector<ChildProcess>* processes);

// Checks from outside what an uninstallation of `installation` removed and
// what it kept (a "testmode.ini" held in the data folder when `testmode`).
void ExpectUninstalled(const FakeInstallation& installation, bool testmode);

}  // namespace uninstall_test

// LumoraSetup.exe started from a download folder where others dropped DLLs
// named like libraries that system code loads by name, with Wine told to load
// those names native first, as Windows does (WINEDLLOVERRIDES=uxtheme=n,b...):
// the elevated installer must load none of them, and still install.
// wine-prefix: own
#include <windows.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "folder_list.h"
#include "program_dir.h"
#include "registry_values.h"
#include "setup_test_support.h"
#include "temp_paths.h"
#include "text_convert.h"
#include "updater_fake_client.h"

using lumora_test::BesideProgram;
using lumora_test::Utf8;

namespace {

constexpr DWORD kSetupTimeoutMs = 240000;
// Wine's load order for one program: WINEDLLOVERRIDES set here would not reach
// the installer's loader.
constexpr wchar_t kOverridesKey[] = L"Software\\Wine\\AppDefaults\\LumoraSetup.exe\\DllOverrides";

TEST(PlantedDlls, SilentRoadLoadsNoneAndInstalls) {
  ASSERT_FALSE(UseFirewallFake(L"planted_dll_firewall.txt").empty());
  UpdaterFake updater;
  ASSERT_TRUE(updater.Start());

  // The shipped installer and the planted DLLs in one folder.
  lumora_test::ScopedTempDir download(L"download");
  ASSERT_TRUE(download.created());
  const std::wstring setup = download.Path(L"LumoraSetup.exe");
  ASSERT_TRUE(::CopyFileW(BesideProgram(L"LumoraSetup.exe").c_str(), setup.c_str(), FALSE));
  const std::wstring planted_dir = BesideProgram(L"planted_dlls");
  const std::vector<std::wstring> planted = lumora_test::ListFolder(planted_dir, L"*.dll");
  ASSERT_FALSE(planted.empty());
  for (const std::wstring& name : planted) {
    ASSERT_TRUE(::CopyFileW((planted_dir + L"\\" + name).c_str(), download.Path(name).c_str(),
                            FALSE));
    // The installer loads these names native first (this prefix only).
    ASSERT_TRUE(lumora_test::RegSetString(HKEY_CURRENT_USER, kOverridesKey,
                                          name.substr(0, name.size() - 4).c_str(),
                                          L"native,builtin"));
  }

  // Started as from the file manager: its folder is the current folder too.
  wchar_t test_dir[MAX_PATH] = {};
  ::GetCurrentDirectoryW(MAX_PATH, test_dir);
  ASSERT_TRUE(::SetCurrentDirectoryW(download.path().c_str()));
  DWORD exit_code = 1;
  const bool ended = lumora_test::RunAndWait(lumora_test::QuotedCommand(setup, L"/Silentinstall"),
                                             kSetupTimeoutMs, &exit_code);
  ::SetCurrentDirectoryW(test_dir);
  ASSERT_TRUE(ended);

  for (const std::wstring& name : planted)
    EXPECT_FALSE(::PathFileExistsW(download.Path(name + L".loaded").c_str()))
        << Utf8(name) << " was loaded";
  EXPECT_EQ(exit_code, 0u);
  updater.WaitForResults(1, 10000);
  EXPECT_EQ(updater.Results(), std::vector<int>{1});
  EXPECT_TRUE(::PathFileExistsW((DefaultInstallFolder() + L"Launch.exe").c_str()));
}

}  // namespace

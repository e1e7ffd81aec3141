// LumoraSetup.exe /Silentinstall when things go wrong, and second copies of
// the installer; in this test's own prefix.
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install_names.h"
#include "installed_state.h"
#include "process_window.h"
#include "program_dir.h"
#include "registry_values.h"
#include "scoped_handle.h"
#include "setup_startup.h"
#include "setup_test_support.h"
#include "sys_util.h"
#include "text_convert.h"
#include "ui_language.h"
#include "updater_fake_client.h"
#include "wait_for.h"

using lumora_test::Utf8;

namespace {

constexpr DWORD kSetupTimeoutMs = 240000;

class SilentFailure : public testing::Test {
 protected:
  void SetUp() override {
    // Each case starts from no installation.
    GuardedDeleteDirectory(install_.c_str(), kDeleteAll);
    RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
    DeleteSetupLogs();
  }

  // The results the updater received; `expected` of them are waited for.
  std::vector<int> Install(const wchar_t* program, size_t expected = 1) {
    UpdaterFake updater;
    EXPECT_TRUE(updater.Start());
    DWORD exit_code = 1;
    EXPECT_TRUE(RunSilentSetup(program, kSetupTimeoutMs, &exit_code));
    EXPECT_EQ(exit_code, 0u);
    // A result is posted before the installer ends; none is waited for briefly.
    updater.WaitForResults(expected ? expected : 1, expected ? 10000 : 1000);
    return updater.Results();
  }

  bool Registered() const { return lumora_test::RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey); }
  bool ArchiveLeft() const { return ::PathFileExistsW((install_ + L"Active.7z").c_str()) != FALSE; }

  const std::wstring install_ = DefaultInstallFolder();
};

TEST_F(SilentFailure, PayloadFileInUseFailsTheInstallation) {
  ASSERT_EQ(Install(L"LumoraSetup.exe"), std::vector<int>{1});
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  DeleteSetupLogs();

  const std::wstring client = install_ + L"1.15.1.44\\Lumora.exe";
  lumora::ScopedHandle held(
      ::CreateFileW(client.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  EXPECT_EQ(Install(L"LumoraSetup.exe"), std::vector<int>{0});
  EXPECT_TRUE(LogHas(SetupLogLines(),
                     "fssNewFile.good() Error, szFileAbsFullName = " + Utf8(client)));
  EXPECT_FALSE(ArchiveLeft());
  EXPECT_FALSE(Registered());
}

TEST_F(SilentFailure, BrokenPayloadsFailWithoutRegistering) {
  for (const wchar_t* variant : {L"LumoraSetup_truncated.exe", L"LumoraSetup_traversal.exe"}) {
    SCOPED_TRACE(Utf8(variant));
    EXPECT_EQ(Install(variant), std::vector<int>{0});
    EXPECT_FALSE(ArchiveLeft());
    EXPECT_FALSE(Registered());
  }
  // The escaping entry is refused; nothing lands beside the install folder.
  const std::wstring parent = install_.substr(0, install_.size() - 1);
  EXPECT_FALSE(::PathFileExistsW((parent.substr(0, parent.find_last_of(L'\\')) +
                                  L"\\lumora_escape.txt").c_str()));
  EXPECT_TRUE(LogHas(SetupLogLines(), "unsafe entry name"));
}

TEST_F(SilentFailure, NoUpdaterWindowStillInstalls) {
  DWORD exit_code = 1;
  ASSERT_TRUE(RunSilentSetup(L"LumoraSetup.exe", kSetupTimeoutMs,
                         &exit_code));
  EXPECT_EQ(exit_code, 0u);
  EXPECT_TRUE(Registered());
  EXPECT_TRUE(::PathFileExistsW((install_ + L"1.15.1.44\\Lumora.exe").c_str()));
}

TEST_F(SilentFailure, SecondSilentCopyEndsQuietly) {
  lumora::ScopedHandle first(::CreateMutexW(nullptr, TRUE, kSetupMutexName));
  ASSERT_TRUE(first);
  EXPECT_EQ(Install(L"LumoraSetup.exe", 0), std::vector<int>{});
  EXPECT_FALSE(::PathFileExistsW(install_.c_str()));
  EXPECT_TRUE(SetupLogLines().empty());
}

TEST_F(SilentFailure, SecondInteractiveCopyShowsTheRunningBox) {
  lumora::ScopedHandle first(::CreateMutexW(nullptr, TRUE, kSetupMutexName));
  ASSERT_TRUE(first);
  lumora_test::ChildProcess setup(
      lumora_test::QuotedCommand(lumora_test::BesideProgram(L"LumoraSetup.exe")));
  ASSERT_TRUE(setup.started());

  const SetupBoxText expected = RunningBoxText(IsEnglishUi());
  HWND box = nullptr;
  lumora_test::WaitFor(
      [&] {
        box = lumora_test::FindProcessWindow(setup.pid(), L"#32770", expected.caption);
        return box || !setup.Running();
      },
      30000, 50);
  ASSERT_NE(box, nullptr);
  wchar_t text[256] = {};
  ::GetDlgItemTextW(box, 0xFFFF, text, 256);
  EXPECT_EQ(std::wstring(text), expected.text);
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(setup.WaitForExit(30000));
  EXPECT_EQ(setup.ExitCode(), 0u);
}

}  // namespace

// Screenshots of every page of the real setup window, in the UI language of
// the run, saved as bin/setup_window_screenshots/setup_<en|zh>_<page>.png.
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "install_names.h"
#include "program_processes.h"
#include "registry_util.h"
#include "setup_test_support.h"
#include "setup_window_driver.h"
#include "stub_process.h"
#include "ui_language.h"

namespace {

using setup_window::Controls;
using setup_window::SetupWindow;

std::wstring ShotPath(const wchar_t* page) {
  const std::wstring folder = lumora_test::BesideProgram(L"setup_window_screenshots");
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\setup_" + (IsEnglishUi() ? L"en_" : L"zh_") + page + L".png";
}

bool Shown(SetupWindow& window, const wchar_t* name, DWORD ms = 120000) {
  return window.WaitUntil([name](const Controls& c) { return c.count(name) && c.at(name).shown; },
                          ms);
}

void Close(SetupWindow& window) {
  EXPECT_TRUE(window.Click(L"BtnUIClose"));
  EXPECT_TRUE(window.WaitForExit(20000));
}

TEST(SetupWindowShots, StartLicenceFolderProgressAndSuccess) {
  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  EXPECT_TRUE(window.Screenshot(ShotPath(L"start")));
  ASSERT_TRUE(window.Click(L"BtnProtocol"));
  EXPECT_TRUE(window.Screenshot(ShotPath(L"licence")));
  ASSERT_TRUE(window.Click(L"BtnReadProtocolContinue"));
  ASSERT_TRUE(window.Click(L"OptCustomInstall"));
  EXPECT_TRUE(window.Screenshot(ShotPath(L"folder")));
  ASSERT_TRUE(window.Click(L"OptCustomInstall"));
  ASSERT_TRUE(window.Click(L"BtnStartInstall"));
  // Taken before the window reads the worker's progress.
  EXPECT_TRUE(window.Screenshot(ShotPath(L"progress")));
  ASSERT_TRUE(Shown(window, L"HLayInstallSucc"));
  EXPECT_TRUE(window.Screenshot(ShotPath(L"success")));
  EXPECT_TRUE(window.WaitForExit(30000));
  lumora_test::EndProgram(HklmText(kUninstallKey, kInstallPathValue) + L"Launch.exe", 10000);
}

TEST(SetupWindowShots, Notices) {
  lumora_test::ScopedTempDir dir(L"setup_shots");
  {
    lumora_test::StubProcess client(dir, L"Launch.exe");
    ASSERT_TRUE(client.Up());
    SetupWindow window;
    ASSERT_TRUE(window.WaitForWindow());
    EXPECT_TRUE(window.Screenshot(ShotPath(L"running")));
    EXPECT_TRUE(window.Click(L"BtnQENInfoCancel"));
    EXPECT_TRUE(window.WaitForExit(20000));
  }
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion", L"2.0.0.0"));
  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  EXPECT_TRUE(window.Screenshot(ShotPath(L"newer")));
  EXPECT_TRUE(window.Click(L"BtnQENInfoCancel"));
  EXPECT_TRUE(window.WaitForExit(20000));
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
}

// Accepts the licence and starts: the failure page follows.
void StartToFailurePage(SetupWindow& window, const wchar_t* page) {
  ASSERT_TRUE(window.WaitForWindow());
  ASSERT_TRUE(window.Click(L"OptReadProtocol"));
  ASSERT_TRUE(window.Click(L"BtnStartInstall"));
  ASSERT_TRUE(Shown(window, L"HLayInstallFailed"));
  EXPECT_TRUE(window.Screenshot(ShotPath(page)));
  Close(window);
}

TEST(SetupWindowShots, FailurePages) {
  {
    SetupWindow window(lumora_test::BesideProgram(L"LumoraSetup_truncated_testseam.exe"));
    StartToFailurePage(window, L"failure");
  }
  setup_window::WindowsXpForTestBuild xp;
  ASSERT_TRUE(xp.ok());
  SetupWindow window;
  StartToFailurePage(window, L"failure_os");
}

}  // namespace

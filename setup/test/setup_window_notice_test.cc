// The start page's notices: a newer installed version and a running client.
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "install_names.h"
#include "registry_util.h"
#include "setup_window_driver.h"
#include "stub_process.h"
#include "ui_language.h"

namespace {

using setup_window::Controls;
using setup_window::SetupWindow;

void ExpectNotice(const Controls& c, const wchar_t* panel, const wchar_t* other) {
  EXPECT_TRUE(c.at(panel).shown);
  EXPECT_FALSE(c.at(other).shown);
  EXPECT_TRUE(c.at(L"HLQENInfoButtons").shown);
  EXPECT_FALSE(c.at(L"BtnStartInstall").visible);
  EXPECT_FALSE(c.at(L"HorizontalLayoutUIBottom").visible);
}

// A newer registered version wins over a running client; "Continue" stops the
// client anyway and shows the start page. The registered folder is shown as
// registered.
TEST(SetupWindowNotice, NewerVersionContinueStopsTheClient) {
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion", L"1.15.1.45"));
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, L"C:\\Apps\\Lumora\\"));
  lumora_test::ScopedTempDir dir(L"setup_notice");
  lumora_test::StubProcess client(dir, L"Lumora.exe");
  ASSERT_TRUE(client.Up());

  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  Controls c = window.Dump();
  ExpectNotice(c, L"HorizontalLayoutQENHigherVersion", L"HorizontalLayoutQENRunning");
  EXPECT_EQ(c[L"LableQENHigher1"].text, IsEnglishUi() ? L"Latest version of Lumora has been installed"
                                                    : L"已安装Lumora较高版本");
  EXPECT_EQ(c[L"EditUIPath"].text, L"C:\\Apps\\Lumora\\");

  ASSERT_TRUE(window.Click(L"BtnQENInfoContinue"));
  for (int i = 0; i < 200 && client.Running(); ++i) ::Sleep(50);
  EXPECT_FALSE(client.Running());
  c = window.Dump();
  EXPECT_FALSE(c[L"HorizontalLayoutQENHigherVersion"].shown);
  EXPECT_FALSE(c[L"HLQENInfoButtons"].shown);
  EXPECT_TRUE(c[L"BtnStartInstall"].shown);
  EXPECT_TRUE(c[L"HorizontalLayoutUIBottom"].shown);

  ASSERT_TRUE(window.Click(L"BtnUIClose"));
  EXPECT_TRUE(window.WaitForExit(20000));
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
}

// An equal version with the launcher running: the client-running notice;
// "Cancel" ends the installer and leaves the client alone.
TEST(SetupWindowNotice, RunningClientCancelQuits) {
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion", L"1.15.1.44"));
  lumora_test::ScopedTempDir dir(L"setup_running");
  lumora_test::StubProcess client(dir, L"Launch.exe");
  ASSERT_TRUE(client.Up());

  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  Controls c = window.Dump();
  ExpectNotice(c, L"HorizontalLayoutQENRunning", L"HorizontalLayoutQENHigherVersion");
  EXPECT_EQ(c[L"LableQENRun1"].text,
            IsEnglishUi() ? L"Lumora program is already running" : L"检测到Lumora程序正在运行");

  ASSERT_TRUE(window.Click(L"BtnQENInfoCancel"));
  EXPECT_TRUE(window.WaitForExit(20000));
  EXPECT_TRUE(client.Running());
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
}

}  // namespace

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
#include "text_convert.h"
#include "ui_language.h"

namespace {

using setup_window::Controls;
using setup_window::SetupWindow;

void ExpectNotice(const Controls& c, const char* panel, const char* other) {
  EXPECT_TRUE(c.at(panel).shown);
  EXPECT_FALSE(c.at(other).shown);
  EXPECT_TRUE(c.at("HLQENInfoButtons").shown);
  EXPECT_FALSE(c.at("BtnStartInstall").visible);
  EXPECT_FALSE(c.at("HorizontalLayoutUIBottom").visible);
}

// A newer registered version wins over a running client; "Continue" stops the
// client anyway and shows the start page. The registered folder is shown as
// registered.
TEST(SetupWindowNotice, NewerVersionContinueStopsTheClient) {
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion", L"1.15.1.45"));
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, L"C:\\Apps\\Lumora\\"));
  stubproc::TempDir dir(L"setup_notice");
  stubproc::StubProcess client(dir, L"Lumora.exe");
  ASSERT_TRUE(client.Running());

  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  Controls c = window.Dump();
  ExpectNotice(c, "HorizontalLayoutQENHigherVersion", "HorizontalLayoutQENRunning");
  EXPECT_EQ(c["LableQENHigher1"].text, IsEnglishUi() ? "Latest version of Lumora has been installed"
                                                    : "已安装Lumora较高版本");
  EXPECT_EQ(c["EditUIPath"].text, "C:\\Apps\\Lumora\\");

  ASSERT_TRUE(window.Click(L"BtnQENInfoContinue"));
  for (int i = 0; i < 200 && client.Running(); ++i) ::Sleep(50);
  EXPECT_FALSE(client.Running());
  c = window.Dump();
  EXPECT_FALSE(c["HorizontalLayoutQENHigherVersion"].shown);
  EXPECT_FALSE(c["HLQENInfoButtons"].shown);
  EXPECT_TRUE(c["BtnStartInstall"].shown);
  EXPECT_TRUE(c["HorizontalLayoutUIBottom"].shown);

  ASSERT_TRUE(window.Click(L"BtnUIClose"));
  EXPECT_TRUE(window.WaitForExit(20000));
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
}

// An equal version with the launcher running: the client-running notice;
// "Cancel" ends the installer and leaves the client alone.
TEST(SetupWindowNotice, RunningClientCancelQuits) {
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion", L"1.15.1.44"));
  stubproc::TempDir dir(L"setup_running");
  stubproc::StubProcess client(dir, L"Launch.exe");
  ASSERT_TRUE(client.Running());

  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  Controls c = window.Dump();
  ExpectNotice(c, "HorizontalLayoutQENRunning", "HorizontalLayoutQENHigherVersion");
  EXPECT_EQ(c["LableQENRun1"].text,
            IsEnglishUi() ? "Lumora program is already running" : "检测到Lumora程序正在运行");

  ASSERT_TRUE(window.Click(L"BtnQENInfoCancel"));
  EXPECT_TRUE(window.WaitForExit(20000));
  EXPECT_TRUE(client.Running());
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
}

}  // namespace

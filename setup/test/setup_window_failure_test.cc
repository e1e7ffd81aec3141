// The failure pages: a broken payload with its retry, and Windows XP.
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "setup_window_driver.h"
#include "ui_language.h"

namespace {

using setup_window::Controls;
using setup_window::SetupWindow;

TEST(SetupWindowFailure, BrokenPayloadShowsTheFailurePageAndRetryReturns) {
  SetupWindow window(lumora_test::BesideProgram(L"LumoraSetup_truncated_testseam.exe"));
  ASSERT_TRUE(window.WaitForWindow());
  ASSERT_TRUE(window.Click(L"OptReadProtocol"));
  ASSERT_TRUE(window.Click(L"OptCustomInstall"));
  ASSERT_TRUE(window.Click(L"BtnStartInstall"));
  EXPECT_FALSE(window.Dump()[L"BtnUIClose"].enabled);
  // Started with the folder panel open: shrunk back, and topmost from now on.
  EXPECT_EQ(window.WindowRect().bottom - window.WindowRect().top, 360);
  EXPECT_TRUE(::GetWindowLongW(window.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  ASSERT_TRUE(window.WaitUntil([](const Controls& c) { return c.count(L"HLayInstallFailed") &&
                                                              c.at(L"HLayInstallFailed").shown; },
                               120000));
  Controls c = window.Dump();
  EXPECT_EQ(c[L"FailedInfo"].text,
            IsEnglishUi()
                ? L"The installation fails, please try to change the installation path reinstall!"
                : L"安装失败，请更换其他磁盘目录(如D:)安装!");
  EXPECT_TRUE(c[L"BtnFailedRetry"].shown);
  EXPECT_TRUE(c[L"BtnUIClose"].enabled);
  EXPECT_FALSE(c[L"HorizontalLayoutUIProgress"].shown);

  ASSERT_TRUE(window.Click(L"BtnFailedRetry"));
  c = window.Dump();
  EXPECT_FALSE(c[L"HLayInstallFailed"].shown);
  EXPECT_TRUE(c[L"HLayInstallInitUI"].shown);
  EXPECT_TRUE(c[L"BtnStartInstall"].shown);
  EXPECT_TRUE(c[L"BtnStartInstall"].enabled);
  EXPECT_TRUE(c[L"HorizontalLayoutUIBottom"].shown);
  EXPECT_EQ(c[L"OptReadProtocol"].selected, 1);
  EXPECT_EQ(c[L"OptCustomInstall"].selected, 0);
  EXPECT_EQ(window.WindowRect().bottom - window.WindowRect().top, 360);

  ASSERT_TRUE(window.Click(L"BtnUIClose"));
  EXPECT_TRUE(window.WaitForExit(20000));
}

TEST(SetupWindowFailure, WindowsXpShowsTheOsPageWithoutRetry) {
  setup_window::WindowsXpForTestBuild xp;
  ASSERT_TRUE(xp.ok());
  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  ASSERT_TRUE(window.Click(L"OptReadProtocol"));
  ASSERT_TRUE(window.Click(L"BtnStartInstall"));
  Controls c = window.Dump();
  EXPECT_TRUE(c[L"HLayInstallFailed"].shown);
  EXPECT_EQ(c[L"FailedInfo"].text, IsEnglishUi()
                                      ? L"OS version is too low,program support Windows7 or above!"
                                      : L"检测到操作系统版本过低，只有Windows7及以上版本才能安装!");
  EXPECT_FALSE(c[L"BtnFailedRetry"].visible);
  EXPECT_FALSE(c[L"HorizontalLayoutUIProgress"].shown);
  ASSERT_TRUE(window.Click(L"BtnUIClose"));
  EXPECT_TRUE(window.WaitForExit(20000));
}

}  // namespace

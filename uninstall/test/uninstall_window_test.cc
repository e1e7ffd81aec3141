// The uninstaller's window before anything is removed: its start page in the
// user's language, a second instance, and "Cancel".
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
// test-env: LC_ALL=ja_JP.UTF-8
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdio>

#include "box_answer.h"
#include "fake_installation.h"
#include "ui_language.h"
#include "uninstaller_driver.h"
#include "window_shot.h"

using lumora_test::MaybeSaveScreenshot;

namespace {

using namespace uninstall_test;

TEST(UninstallWindow, StartPageSecondInstanceAndCancel) {
  // Chinese UIs get the Chinese skin and texts, every other one (Japanese
  // too) the English ones.
  const bool english = IsEnglishUi();
  printf("UI language %u\n", GetUserDefaultUILanguage());
  FakeInstallation installation;
  Uninstaller uninstaller(installation.Uninstaller());
  const HWND window = uninstaller.Window();
  ASSERT_TRUE(window);

  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"Lumora_Unistall_MainWindow");
  const RECT rc = uninstaller.FirstRect();
  EXPECT_EQ(rc.right - rc.left, 480);
  EXPECT_EQ(rc.bottom - rc.top, 360);
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  EXPECT_NEAR(rc.left, (screen_width - 480) / 2, 2) << "centred";
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0);

  Controls controls = uninstaller.Dump();
  EXPECT_EQ(controls[L"LabelProgramName"].text, english ? L"Lumora Uninstallation" : L"LumoraClass卸载程序");
  EXPECT_EQ(controls[L"TextUnloadInfo"].text,
            english ? L"Do you really want to uninstall?" : L"相伴这么久，真的要说再见了吗?");
  EXPECT_TRUE(controls[L"TextUnloadInfo"].shown);
  EXPECT_FALSE(controls[L"TextProgameRunning"].shown);
  EXPECT_TRUE(controls[L"HLayUninstallStart"].shown);
  EXPECT_FALSE(controls[L"VLayUninstallingPanel"].shown);
  EXPECT_FALSE(controls[L"HLayUninstallSucc"].shown);
  EXPECT_EQ(controls[L"BtnUIGoOn"].text, english ? L"Continue" : L"继续");
  EXPECT_EQ(controls[L"BtnUICancelfour"].text, english ? L"Cancel" : L"取消");
  EXPECT_TRUE(controls[L"BtnUIClose"].enabled);
  EXPECT_EQ(controls[L"ProgressUIUnInstall"].value, 0);
  EXPECT_EQ(controls[L"LabelProgress"].text, L"0%");
  EXPECT_TRUE(MaybeSaveScreenshot(window, english ? L"uninstall_en_start" : L"uninstall_zh_start"));

  // A second uninstaller says so and ends; the first goes on.
  ChildProcess second = StartProgram(installation.Uninstaller());
  const lumora_test::BoxAnswer box = lumora_test::AnswerBox(english ? L"Info" : L"提示", IDOK, 30000);
  EXPECT_EQ(box.exit_code, 0u);
  EXPECT_EQ(box.text, english ? "The uninstall program is running!"
                              : "\xE5\x8D\xB8\xE8\xBD\xBD\xE7\xA8\x8B\xE5\xBA\x8F\xE5\xB7\xB2\xE7\xBB\x8F"
                                "\xE5\x9C\xA8\xE8\xBF\x90\xE8\xA1\x8C!");
  EXPECT_TRUE(second.WaitForExit(30000));
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(uninstaller.process().Running());

  // "Cancel" ends the program and removes nothing.
  ASSERT_TRUE(uninstaller.Click(L"BtnUICancelfour"));
  EXPECT_TRUE(uninstaller.process().WaitForExit(30000));
  EXPECT_EQ(uninstaller.process().ExitCode(), 0u);
  EXPECT_TRUE(Exists(installation.install + L"Launch.exe"));
  EXPECT_TRUE(Exists(installation.VersionFolder() + L"\\Lumora.exe"));
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, kRunKey));
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, kProductKey));
  EXPECT_TRUE(Exists(installation.common_desktop + L"\\Lumora.lnk"));
  EXPECT_TRUE(Exists(installation.start_menu));
  EXPECT_TRUE(Exists(installation.DataFolder() + L"\\config.ini"));
  EXPECT_TRUE(Exists(installation.program_data + L"\\state.dat"));
  // The log is opened, and nothing of the removal sequence ran.
  const std::vector<std::string> log = uninstaller.LogLines();
  for (const std::string& line : log) EXPECT_EQ(line.find("KillMainProcess"), std::string::npos) << line;
}

}  // namespace

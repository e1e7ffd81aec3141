// The install folder checks of the start button, each read from its box, and
// the folder dialog.
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "setup_window_driver.h"
#include "text_convert.h"
#include "ui_language.h"

using lumora_test::Utf8;

namespace {

using setup_window::Controls;
using setup_window::SetupWindow;

TEST(SetupWindowChecks, EachRefusedFolderShowsItsMessage) {
  const bool english = IsEnglishUi();
  // A file where a folder should be: the folder cannot be created.
  const std::wstring blocker = L"C:\\users\\Public\\setup_blocker.txt";
  HANDLE file = ::CreateFileW(blocker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ::CloseHandle(file);

  struct {
    std::wstring folder;
    const char* en;
    const char* zh;
  } cases[] = {
      {L"C:\\" + std::wstring(198, L'x'),
       "selected installation folder is too long, please reselect!",
       "所指定安装目录过长， 请重新选定！"},
      {L"C:", "installation path entered is incorrect, please enter again!",
       "您输入的安装路径不正确，请重新输入!"},
      {L"  C:\\Lumora\\..\\  ", "installation path entered is incorrect, please enter again!",
       "您输入的安装路径不正确，请重新输入!"},
      {L"Lumora", "installation path entered is incorrect, please enter again!",
       "您输入的安装路径不正确，请重新输入!"},
      {L"Q:\\Lumora\\",
       "selected disk partitioin is unavailable, please select another disk partition!",
       "您选择的磁盘分区不存在，请重新选择磁盘分区!"},
      {blocker + L"\\Apps",
       "insufficient permission for selected installation path, please try changing to another "
       "installation directory",
       "您选择的安装路径权限不足，请尝试更换安装目录重试!"},
  };

  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  ASSERT_TRUE(window.Click(L"OptReadProtocol"));
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.folder));
    ASSERT_TRUE(window.SetFolderText(c.folder));
    ASSERT_TRUE(window.PostClick(L"BtnStartInstall"));
    const lumora_test::BoxAnswer box =
        lumora_test::AnswerBox(english ? L"setup prompt" : L"安装程序提示", IDOK);
    EXPECT_EQ(box.exit_code, 0u);
    EXPECT_EQ(box.text, english ? c.en : c.zh);
    // The window stays on its page.
    Controls controls = window.Dump();
    EXPECT_TRUE(controls[L"BtnStartInstall"].shown);
    EXPECT_FALSE(controls[L"HorizontalLayoutUIProgress"].shown);
    EXPECT_TRUE(controls[L"BtnUIClose"].enabled);
  }
  ::DeleteFileW(blocker.c_str());

  // The folder dialog, with its title; cancelled, it changes nothing.
  ASSERT_TRUE(window.SetFolderText(L"D:\\Apps\\"));
  ASSERT_TRUE(window.Click(L"OptCustomInstall"));
  ASSERT_TRUE(window.PostClick(L"BtnUISelectPath"));
  const HWND dialog = window.WaitForOwnedDialog();
  ASSERT_TRUE(dialog);
  const std::vector<std::wstring> texts = setup_window::ChildTexts(dialog);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      english ? L"folder choose\xFF1A" : L"请选择安装目录\xFF1A"),
            texts.end());
  ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  for (int i = 0; i < 200 && ::IsWindow(dialog); ++i) ::Sleep(50);
  EXPECT_EQ(window.Dump()[L"EditUIPath"].text, L"D:\\Apps\\");

  ASSERT_TRUE(window.Click(L"BtnUIClose"));
  EXPECT_TRUE(window.WaitForExit(20000));
}

}  // namespace

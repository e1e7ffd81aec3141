// The setup window at a fresh start: frame, default folder, licence page,
// folder panel and the licence file beside the installer.
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
#include <windows.h>
#include <shlobj.h>

#include <string>

#include <gtest/gtest.h>

#include "setup_window_driver.h"
#include "special_folders.h"
#include "stub_process.h"
#include "text_convert.h"
#include "ui_language.h"

using lumora_test::Utf8;

namespace {

using setup_window::Controls;
using setup_window::SetupWindow;

int Height(const RECT& rc) { return rc.bottom - rc.top; }

TEST(SetupWindowStart, FreshStartFolderPanelAndLicencePage) {
  const bool english = IsEnglishUi();
  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());

  wchar_t title[64] = {};
  ::GetWindowTextW(window.hwnd(), title, 64);
  EXPECT_STREQ(title, L"Lumora");
  RECT rc = window.WindowRect();
  EXPECT_EQ(rc.right - rc.left, 480);
  EXPECT_EQ(Height(rc), 360);
  RECT work = {};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((rc.left + rc.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((rc.top + rc.bottom) / 2, (work.top + work.bottom) / 2, 1);

  Controls c = window.Dump();
  wchar_t program_files[MAX_PATH] = {};
  ::SHGetSpecialFolderPathW(nullptr, program_files, kCsidlProgramFiles32, FALSE);
  EXPECT_EQ(c[L"EditUIPath"].text, std::wstring(program_files) + L"\\Lumora\\");
  EXPECT_TRUE(c[L"BtnStartInstall"].shown);
  EXPECT_FALSE(c[L"BtnStartInstall"].enabled);
  EXPECT_EQ(c[L"LabelProgramName"].text, english ? L"Lumora Installation" : L"LumoraClass安装程序");
  EXPECT_FALSE(c[L"HorizontalLayoutQENRunning"].shown);
  EXPECT_FALSE(c[L"HorizontalLayoutQENHigherVersion"].shown);

  // The title band drags the window, except over its buttons.
  auto hit = [&](int x, int y) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(rc.left + x, rc.top + y),
                          SMTO_NORMAL, 10000, &result);
    return result;
  };
  EXPECT_EQ(hit(200, 20), static_cast<DWORD_PTR>(HTCAPTION));
  EXPECT_EQ(hit(460, 20), static_cast<DWORD_PTR>(HTCLIENT));  // the close button
  EXPECT_EQ(hit(200, 200), static_cast<DWORD_PTR>(HTCLIENT));

  // The option enables the start button; a second click disables it again.
  ASSERT_TRUE(window.Click(L"OptReadProtocol"));
  EXPECT_TRUE(window.Dump()[L"BtnStartInstall"].enabled);
  ASSERT_TRUE(window.Click(L"OptReadProtocol"));
  EXPECT_FALSE(window.Dump()[L"BtnStartInstall"].enabled);

  // The folder panel grows the window by 58 pixels.
  ASSERT_TRUE(window.Click(L"OptCustomInstall"));
  EXPECT_EQ(Height(window.WindowRect()), 418);
  EXPECT_TRUE(window.Dump()[L"HorizontalLayoutUIChoosePath"].shown);

  // The licence page closes the panel and shrinks the window back.
  ASSERT_TRUE(window.Click(L"BtnProtocol"));
  EXPECT_EQ(Height(window.WindowRect()), 360);
  c = window.Dump();
  EXPECT_TRUE(c[L"HorizontalLayoutProtocol"].shown);
  EXPECT_FALSE(c[L"HorizontalLayoutUIChoosePath"].shown);
  EXPECT_FALSE(c[L"HLayInstallInitUI"].shown);
  EXPECT_FALSE(c[L"BtnUIClose"].visible);
  EXPECT_FALSE(c[L"EditProtocol"].enabled);
  EXPECT_NE(c[L"EditProtocol"].text.find(english ? L"Lumora End-User Licence Agreement"
                                                 : L"最终用户许可协议"),
            std::wstring::npos);
  EXPECT_EQ(c[L"OptCustomInstall"].selected, 1);

  // "Sure" accepts the licence.
  ASSERT_TRUE(window.Click(L"BtnReadProtocolContinue"));
  c = window.Dump();
  EXPECT_FALSE(c[L"HorizontalLayoutProtocol"].shown);
  EXPECT_TRUE(c[L"HLayInstallInitUI"].shown);
  EXPECT_TRUE(c[L"BtnUIClose"].shown);
  EXPECT_EQ(c[L"OptReadProtocol"].selected, 1);
  EXPECT_TRUE(c[L"BtnStartInstall"].enabled);
  EXPECT_EQ(Height(window.WindowRect()), 360);

  // The option, still selected with its panel closed, is unselected: the
  // window keeps its height; selected again, the panel opens once more.
  ASSERT_TRUE(window.Click(L"OptCustomInstall"));
  EXPECT_EQ(Height(window.WindowRect()), 360);
  ASSERT_TRUE(window.Click(L"OptCustomInstall"));
  EXPECT_EQ(Height(window.WindowRect()), 418);
  EXPECT_TRUE(window.Dump()[L"HorizontalLayoutUIChoosePath"].shown);

  // The close button ends the program.
  ASSERT_TRUE(window.Click(L"BtnUIClose"));
  EXPECT_TRUE(window.WaitForExit(20000));
}

// A licence file beside the installer replaces the embedded text; it is read
// anew each time the page opens.
TEST(SetupWindowStart, LicenceFileBesideTheInstaller) {
  const bool english = IsEnglishUi();
  lumora_test::ScopedTempDir dir(L"setup_licence");
  const std::wstring exe = dir.Path(L"LumoraSetup_testseam.exe");
  ASSERT_TRUE(::CopyFileW(lumora_test::BesideProgram(L"LumoraSetup_testseam.exe").c_str(),
                          exe.c_str(), FALSE));
  const std::wstring licence = dir.Path(english ? L"license_en.txt" : L"license.txt");
  const std::wstring text = L"Our own terms 我们的条款\r\nline two";
  std::string bytes;
  if (english) {
    bytes = Utf8(text);
  } else {
    bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  }
  HANDLE file = ::CreateFileW(licence.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);

  SetupWindow window(exe);
  ASSERT_TRUE(window.WaitForWindow());
  ASSERT_TRUE(window.Click(L"BtnProtocol"));
  EXPECT_EQ(window.Dump()[L"EditProtocol"].text, text);

  // Gone: the embedded text comes back the next time.
  ASSERT_TRUE(window.Click(L"BtnReadProtocolContinue"));
  ASSERT_TRUE(::DeleteFileW(licence.c_str()));
  ASSERT_TRUE(window.Click(L"BtnProtocol"));
  EXPECT_NE(window.Dump()[L"EditProtocol"].text.find(english ? L"Lumora End-User Licence Agreement"
                                                            : L"最终用户许可协议"),
            std::wstring::npos);
  ASSERT_TRUE(window.Click(L"BtnReadProtocolContinue"));
  // A system close ends the program when nothing is being installed.
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(window.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, 10000, &ignored);
  EXPECT_TRUE(window.WaitForExit(20000));
}

// The shipped program takes the same road to the same window, alone.
TEST(SetupWindowStart, ShippedProgramShowsTheWindow) {
  SetupWindow window(lumora_test::BesideProgram(L"LumoraSetup.exe"));
  ASSERT_TRUE(window.WaitForWindow());
  const RECT rc = window.WindowRect();
  EXPECT_EQ(rc.right - rc.left, 480);
  EXPECT_EQ(Height(rc), 360);
  // No test seam in it.
  EXPECT_TRUE(window.Dump().empty());

  // A second copy says so in its box and ends; the first window stays.
  SetupWindow second;
  const lumora_test::BoxAnswer box =
      lumora_test::AnswerBox(IsEnglishUi() ? L"tip" : L"提示", IDOK, 60000);
  EXPECT_EQ(box.exit_code, 0u);
  EXPECT_EQ(box.text, IsEnglishUi() ? "The installation program is running!" : "安装程序已经在运行!");
  EXPECT_TRUE(second.WaitForExit(20000));
  EXPECT_TRUE(window.Running());
  EXPECT_TRUE(::IsWindowVisible(window.hwnd()));

  ::PostMessageW(window.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(window.WaitForExit(20000));
}

}  // namespace

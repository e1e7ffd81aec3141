// A whole installation by clicks in the setup window, into the registered
// folder: progress to 100, the success page, the window gone about two
// seconds later and the launcher started once without arguments, by the
// desktop shell rather than by the elevated installer. Run by
// setup_window_install_test.py, which captures the reports
// (LUMORA_REPORT_PORT) and names the launcher's record folder
// (LUMORA_STUB_RECORD_DIR) for the whole Wine session, in its own prefix.
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_text.h"
#include "install_names.h"
#include "program_processes.h"
#include "registry_util.h"
#include "setup_test_support.h"
#include "setup_window_driver.h"
#include "text_convert.h"

using lumora_test::ReadWholeFile;
using lumora_test::Utf8;

namespace {

using setup_window::Controls;
using setup_window::SetupWindow;

TEST(SetupWindowInstall, ByClicksToTheLauncher) {
  wchar_t records[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"LUMORA_STUB_RECORD_DIR", records, MAX_PATH);
  ASSERT_TRUE(length > 0 && length < MAX_PATH) << "run by setup_window_install_test.py";
  const std::wstring launch_record = std::wstring(records) + L"\\Launch.exe.txt";
  ASSERT_FALSE(UseFirewallFake(L"setup_window_firewall.txt").empty());

  // A registered folder is shown and, unchanged, installed to.
  const std::wstring folder = L"C:\\Apps\\Lumora\\";
  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, folder.c_str()));

  SetupWindow window;
  ASSERT_TRUE(window.WaitForWindow());
  EXPECT_EQ(window.Dump()[L"EditUIPath"].text, folder);
  ASSERT_TRUE(window.Click(L"OptReadProtocol"));
  ASSERT_TRUE(window.Click(L"BtnStartInstall"));

  // A system close is refused while the worker runs.
  Controls c = window.Dump();
  EXPECT_TRUE(c[L"HorizontalLayoutUIProgress"].shown);
  EXPECT_FALSE(c[L"BtnUIClose"].enabled);
  EXPECT_FALSE(c[L"BtnStartInstall"].visible);
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(window.hwnd(), WM_CLOSE, 0, 0, SMTO_NORMAL, 10000, &ignored);
  ::SendMessageTimeoutW(window.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, 10000, &ignored);
  EXPECT_TRUE(::IsWindowVisible(window.hwnd()));
  EXPECT_TRUE(window.Running());

  ASSERT_TRUE(window.WaitUntil(
      [](const Controls& c) {
        return c.count(L"HLayInstallSucc") && (c.at(L"HLayInstallSucc").shown ||
                                              c.at(L"HLayInstallFailed").shown);
      },
      180000));
  ASSERT_TRUE(window.Dump()[L"HLayInstallSucc"].shown)
      << "failed at " << window.Dump()[L"ProgressUIInstall"].value << "%";
  const DWORD success_at = ::GetTickCount();
  c = window.Dump();
  EXPECT_EQ(c[L"ProgressUIInstall"].value, 100);
  EXPECT_EQ(c[L"LabelProgress"].text, L"100%");
  EXPECT_FALSE(c[L"HorizontalLayoutUIProgress"].shown);
  EXPECT_TRUE(c[L"BtnUIClose"].enabled);

  ASSERT_TRUE(window.WaitForExit(30000));
  const DWORD gone_after = ::GetTickCount() - success_at;
  EXPECT_GE(gone_after, 1000u);

  // The launcher of the install folder, started once without arguments, by
  // the desktop shell: it runs as the desktop's user, not elevated.
  const std::wstring launcher = folder + L"Launch.exe";
  EXPECT_EQ(HklmText(kUninstallKey, kInstallPathValue), folder);
  EXPECT_TRUE(::PathFileExistsW(launcher.c_str()));
  std::wstring lines;
  for (int i = 0; i < 200 && lines.empty(); ++i) {
    const std::string bytes = ReadWholeFile(launch_record);
    lines.assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    if (lines.empty()) ::Sleep(50);
  }
  EXPECT_TRUE(lines == L"\"" + launcher + L"\"\r\n" || lines == launcher + L"\r\n")
      << Utf8(lines);
  const std::vector<lumora_test::ProgramProcess> running =
      lumora_test::FindProgramProcesses(launcher);
  ASSERT_EQ(running.size(), 1u);
  EXPECT_NE(running[0].parent, window.pid());
  const std::wstring starter = lumora_test::ProcessExeName(running[0].parent);
  EXPECT_EQ(_wcsicmp(starter.c_str(), L"explorer.exe"), 0) << Utf8(starter);
  lumora_test::EndProgram(launcher, 0);
}

}  // namespace

// A whole uninstallation through the window while the client runs: the
// running notice, the timed pages, the end of the program after the worker,
// and what is left behind.
// wine-prefix: own
// test-env: LC_ALL=zh_CN.UTF-8
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fake_installation.h"
#include "file_text.h"
#include "scratch_dir.h"
#include "text_convert.h"
#include "ui_language.h"
#include "uninstaller_driver.h"
#include "window_shot.h"

using lumora_test::MaybeSaveScreenshot;
using lumora_test::ReadWholeFile;
using lumora_test::Utf8;

namespace {

using namespace uninstall_test;

struct Sample {
  DWORD at_ms;
  int value;
  std::wstring label;
  bool uninstalling, success, buttons, close_enabled;
};

TEST(UninstallFlow, ContinueWhileTheClientRuns) {
  const bool english = IsEnglishUi();
  FakeInstallation installation;
  // A link inside the install folder to a folder elsewhere.
  const std::wstring elsewhere = SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\Elsewhere";
  ASSERT_TRUE(WriteFile(elsewhere + L"\\keep.txt", "keep"));
  ASSERT_TRUE(lumora_test::PlantFolderLink(installation.install + L"linked", elsewhere));
  std::vector<ChildProcess> client;
  ASSERT_TRUE(StartClient(installation, &client));

  Uninstaller uninstaller(installation.Uninstaller());
  const HWND window = uninstaller.Window();
  ASSERT_TRUE(window);
  Controls start = uninstaller.Dump();
  EXPECT_FALSE(start[L"TextUnloadInfo"].shown);
  EXPECT_TRUE(start[L"TextProgameRunning"].shown);
  EXPECT_EQ(start[L"TextProgameRunning"].text,
            english ? L"Lumora is running, click [Continue] to exit the main program for uninstallation, and "
                      L"click [cancel]to exit uninstallation！"
                    : L"检测到LumoraClass正在运行，点击[继续]将退出并卸载，点击[取消]将退出卸载！");
  EXPECT_TRUE(MaybeSaveScreenshot(window, english ? L"uninstall_en_running" : L"uninstall_zh_running"));

  ASSERT_TRUE(uninstaller.Click(L"BtnUIGoOn"));
  const DWORD clicked = GetTickCount();
  std::vector<Sample> samples;
  bool shot_progress = false;
  for (;;) {
    Controls c = uninstaller.Dump();
    if (c.empty()) break;
    samples.push_back({GetTickCount() - clicked, c[L"ProgressUIUnInstall"].value, c[L"LabelProgress"].text,
                       c[L"VLayUninstallingPanel"].shown, c[L"HLayUninstallSucc"].shown, c[L"HLayButtonsArea"].shown,
                       c[L"BtnUIClose"].enabled});
    if (!shot_progress && samples.back().value == 64 && samples.back().uninstalling) {
      shot_progress = MaybeSaveScreenshot(window, english ? L"uninstall_en_progress" : L"uninstall_zh_progress");
    }
    if (samples.back().success || samples.back().at_ms > 20000) break;
    Sleep(40);
  }
  ASSERT_FALSE(samples.empty());
  ASSERT_TRUE(samples.back().success) << "no success page";
  EXPECT_TRUE(MaybeSaveScreenshot(window, english ? L"uninstall_en_success" : L"uninstall_zh_success"));
  const DWORD success_ms = samples.back().at_ms;
  EXPECT_TRUE(uninstaller.process().WaitForExit(30000));
  const DWORD exit_ms = GetTickCount() - clicked;
  const long exit_clock = LogClockNow();

  // The uninstalling page: no buttons, the close button off, the bar
  // doubling 1, 2, 4 ... up to 64 and staying there, the label following it.
  const Sample& first = samples.front();
  EXPECT_TRUE(first.uninstalling);
  EXPECT_FALSE(first.buttons);
  EXPECT_FALSE(first.close_enabled);
  const std::set<int> bar_values{0, 1, 2, 4, 8, 16, 32, 64};
  const std::set<std::wstring> labels{L"0%", L"2%", L"4%", L"8%", L"16%", L"32%", L"64%"};
  int previous = 0;
  DWORD reached_64 = 0;
  for (const Sample& s : samples) {
    if (!s.uninstalling) continue;
    EXPECT_TRUE(bar_values.count(s.value)) << s.value;
    EXPECT_TRUE(labels.count(s.label)) << Utf8(s.label);
    EXPECT_GE(s.value, previous);
    previous = s.value;
    EXPECT_FALSE(s.close_enabled);
    if (s.value == 64 && !reached_64) {
      reached_64 = s.at_ms;
      EXPECT_EQ(s.label, L"64%");
    }
  }
  EXPECT_GT(reached_64, 0u) << "the bar never reached 64";
  EXPECT_LT(reached_64, 2800u);

  // The success page comes with the three-second timer (the worker runs at
  // least four seconds); the program ends two seconds after the worker.
  EXPECT_GE(success_ms, 2700u);
  EXPECT_LT(success_ms, 8000u);
  EXPECT_TRUE(samples.back().close_enabled);
  EXPECT_GE(exit_ms, 5500u);
  const long worker_end = uninstaller.LogTime("DelRegValueOld end");
  ASSERT_GE(worker_end, 0);
  EXPECT_GE(LogClockSpan(worker_end, exit_clock), 1800);
  EXPECT_LT(LogClockSpan(worker_end, exit_clock), 8000);

  // The stub client was stopped; the wait for "Lumora.exe" was one second,
  // not the five at most (the stops around it take longer under load).
  for (ChildProcess& p : client) EXPECT_TRUE(p.WaitForExit(5000));
  const long kill_wait = LogClockSpan(uninstaller.LogTime("KillMainProcess"), uninstaller.LogTime("Kill Process end"));
  EXPECT_GE(kill_wait, 900);
  EXPECT_LT(kill_wait, 4000);

  // The stage lines, in order; the running uninstaller keeps its own file,
  // so the install folder is tried once more. Where the link cannot be
  // removed as itself (Wine), each try says it left it.
  std::vector<std::string> lines = uninstaller.LogLines();
  const std::string left_link = "DeleteDirectory left a link it cannot remove as itself: " +
                                Utf8(installation.install + L"linked") + " (";
  const auto left = std::remove_if(lines.begin(), lines.end(), [&left_link](const std::string& line) {
    return line.compare(0, left_link.size(), left_link) == 0;
  });
  const long left_lines = lines.end() - left;
  lines.erase(left, lines.end());
  EXPECT_TRUE(left_lines == 0 || left_lines == 2) << left_lines;
  EXPECT_EQ(lines, StageLines(installation.install));
  EXPECT_TRUE(Exists(installation.install + L"uninst.exe"));
  ExpectUninstalled(installation, false);
  EXPECT_EQ(ReadWholeFile(elsewhere + L"\\keep.txt"), "keep");
}

}  // namespace

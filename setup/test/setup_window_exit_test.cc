// The end of the window road while the install worker still gathers its end
// report, made late by the test builds' device facts (it waits for the window
// to go, then the row's delay): the installer waits for the worker a bounded
// time, never lets its static destructors run under it (the test builds end
// with exit code 3 when they do) and ends with exit code 0 at the latest when
// the bound has passed.
// wine-prefix: own
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "install_names.h"
#include "program_processes.h"
#include "setup_test_support.h"
#include "setup_window_driver.h"

namespace {

using setup_window::Controls;
using setup_window::SetupWindow;

// The road's bound on the wait for its worker, and the line it logs then.
constexpr DWORD kWorkerEndWaitMs = 5000;
constexpr char kBoundLine[] =
    "install worker still running 5000 ms after the window closed: ending without exit cleanup";

class ScopedEndReportDelay {
 public:
  explicit ScopedEndReportDelay(DWORD ms) {
    ::SetEnvironmentVariableW(kName, std::to_wstring(ms).c_str());
  }
  ~ScopedEndReportDelay() { ::SetEnvironmentVariableW(kName, nullptr); }
  ScopedEndReportDelay(const ScopedEndReportDelay&) = delete;
  ScopedEndReportDelay& operator=(const ScopedEndReportDelay&) = delete;

 private:
  static constexpr wchar_t kName[] = L"LUMORA_TEST_END_REPORT_DELAY_MS";
};

struct ExitCase {
  const char* name;
  const wchar_t* program;
  bool install_fails;
  DWORD end_report_delay_ms;
  bool past_the_bound;
};

TEST(SetupWindowExit, EndsWithExitCodeZeroAndNeverUnderItsWorker) {
  const ExitCase cases[] = {
      // The success page's launch timer hides the window 2 s after the
      // finish; the late end report ends 3 s after that, within the bound.
      {"success, worker ends within the bound", L"LumoraSetup_testseam.exe", false, 3000, false},
      {"success, worker past the bound", L"LumoraSetup_testseam.exe", false, 60000, true},
      // The failure page's close button hides it at once.
      {"failure closed at once, worker past the bound", L"LumoraSetup_truncated_testseam.exe",
       true, 60000, true},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteSetupLogs();
    ScopedEndReportDelay delay(c.end_report_delay_ms);
    SetupWindow window(lumora_test::BesideProgram(c.program));
    ASSERT_TRUE(window.WaitForWindow());
    ASSERT_TRUE(window.Click(L"OptReadProtocol"));
    ASSERT_TRUE(window.Click(L"BtnStartInstall"));
    ASSERT_TRUE(window.WaitUntil(
        [](const Controls& c) {
          return c.count(L"HLayInstallSucc") &&
                 (c.at(L"HLayInstallSucc").shown || c.at(L"HLayInstallFailed").shown);
        },
        180000));
    const ULONGLONG result_at = ::GetTickCount64();
    ASSERT_EQ(window.Dump()[L"HLayInstallFailed"].shown, c.install_fails);
    if (c.install_fails) {
      ASSERT_TRUE(window.Click(L"BtnUIClose"));
    }

    // Well before the late report would have ended.
    ASSERT_TRUE(window.WaitForExit(25000));
    const ULONGLONG ended_after = ::GetTickCount64() - result_at;
    EXPECT_EQ(window.ExitCode(), 0u);
    const std::vector<std::string> log = SetupLogLines();
    EXPECT_EQ(LogHas(log, kBoundLine), c.past_the_bound);
    if (c.past_the_bound) {
      EXPECT_GE(ended_after, kWorkerEndWaitMs);
    }
    // The log was closed: queued lines written, then the end banner.
    EXPECT_TRUE(LogHas(log, "LogPrintEnd"));

    // Else the next installer would find the client running.
    if (!c.install_fails) {
      EXPECT_TRUE(lumora_test::EndProgram(
          HklmText(kUninstallKey, kInstallPathValue) + L"Launch.exe", 10000));
    }
  }
}

}  // namespace

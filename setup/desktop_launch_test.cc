// The launch as the desktop's own user: the desktop shell starts the program
// when one answers (here Wine's explorer); when none does (the test builds'
// LUMORA_TEST_DESKTOP_SHELL=none) this process starts it and logs one line.
// Its own prefix: what the desktop shell starts inherits the shell's output,
// and the shell of a shared prefix may hold another test's.
// wine-prefix: own
#include "desktop_launch.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log.h"
#include "log_base.h"
#include "logreader.h"
#include "program_dir.h"
#include "program_processes.h"
#include "scoped_handle.h"
#include "shell_windows.h"
#include "temp_paths.h"
#include "text_convert.h"
#include "wait_for.h"

namespace {

constexpr char kFallbackLine[] = "no desktop shell answered";

class ScopedDesktopShell {
 public:
  explicit ScopedDesktopShell(const wchar_t* setting) {
    ::SetEnvironmentVariableW(L"LUMORA_TEST_DESKTOP_SHELL", setting);
  }
  ~ScopedDesktopShell() { ::SetEnvironmentVariableW(L"LUMORA_TEST_DESKTOP_SHELL", nullptr); }
  ScopedDesktopShell(const ScopedDesktopShell&) = delete;
  ScopedDesktopShell& operator=(const ScopedDesktopShell&) = delete;
};

// Wine starts its desktop shell with the first window of the session and
// registers its shell windows a moment later.
bool DesktopShellRuns() {
  ::GetDesktopWindow();
  return lumora_test::WaitFor(
      [] {
        lumora::ScopedComPtr<IShellWindows> windows;
        return SUCCEEDED(CreateShellWindows(windows.receive()));
      },
      30000, 200);
}

std::string LogText(const std::wstring& path) {
  logreader::LogFile file;
  EXPECT_TRUE(logreader::ReadLogFile(path, &file));
  std::string text;
  for (const logreader::Record& record : file.records) text += record.Text();
  return text;
}

struct LaunchCase {
  const char* name;
  const wchar_t* desktop_shell;  // LUMORA_TEST_DESKTOP_SHELL; null: the real one
  bool shell_starts_it;
};

TEST(DesktopLaunch, GoesToTheDesktopShellAndFallsBackWhenNoneAnswers) {
  lumora::ScopedComInit com(COINIT_APARTMENTTHREADED);
  ASSERT_TRUE(com.succeeded());
  ASSERT_TRUE(DesktopShellRuns());

  const LaunchCase cases[] = {
      {"a desktop shell answers", nullptr, true},
      {"no desktop shell answers", L"none", false},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    lumora_test::ScopedTempDir dir(L"desktop_launch");
    const std::wstring program = dir.Path(L"desktop_launch_probe.exe");
    ASSERT_TRUE(::CopyFileW(lumora_test::BesideProgram(L"stubproc.exe").c_str(), program.c_str(),
                            FALSE));
    const std::wstring log = dir.Path(L"launch.log");
    ScopedDesktopShell shell(c.desktop_shell);

    InitLog(false, log.c_str(), 10);
    LaunchAsDesktopUser(program);
    GetLogger().Shutdown();

    std::vector<lumora_test::ProgramProcess> running;
    ASSERT_TRUE(lumora_test::WaitFor(
        [&] {
          running = lumora_test::FindProgramProcesses(program);
          return !running.empty();
        },
        lumora_test::kProgramUpMs, 50));
    EXPECT_EQ(running.size(), 1u);
    const std::wstring starter = lumora_test::ProcessExeName(running[0].parent);
    if (c.shell_starts_it) {
      EXPECT_EQ(_wcsicmp(starter.c_str(), L"explorer.exe"), 0) << lumora_test::Utf8(starter);
    } else {
      EXPECT_EQ(running[0].parent, ::GetCurrentProcessId());
    }
    EXPECT_TRUE(lumora_test::EndProgram(program, 0));

    const std::string text = LogText(log);
    EXPECT_EQ(text.find(kFallbackLine) != std::string::npos, !c.shell_starts_it) << text;
  }
}

}  // namespace

#include "uninstaller_driver.h"

#include <cstdio>

#include "data_paths.h"
#include "logreader.h"
#include "process_window.h"
#include "temp_paths.h"
#include "text_convert.h"
#include "wait_for.h"

using lumora_test::Utf8;

namespace uninstall_test {

namespace {

// Every line of the log of process `pid`, without its line end.
std::vector<std::string> StampedLogLines(DWORD pid) {
  std::vector<std::string> lines;
  const std::wstring folder = GetLogsDir(false);
  const std::wstring prefix = L"LumoraUninstall_" + std::to_wstring(pid) + L"_";
  for (const std::wstring& name : ListFolder(folder)) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    logreader::LogFile log;
    if (!logreader::ReadLogFile(folder + L"\\" + name, &log)) continue;
    for (const logreader::Record& record : log.records) {
      if (record.is_marker()) continue;
      std::string text = record.Text();
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      lines.push_back(text);
    }
  }
  return lines;
}

}  // namespace

std::vector<std::string> StageLines(const std::wstring& install) {
  return {"regedit path=" + Utf8(install),
          "KillMainProcess",
          "Kill Process end",
          "DeleteAppDataFile end",
          "DelConfigFile end",
          "DelShortcut end",
          "CrtRecurseRemoveDirectory end",
          "CrtRecurseRemoveDirectory not Empty, try again",
          "DelRegValue end",
          "DelRegValueOld end"};
}

namespace {

lumora_test::ChildProcess::Options InFolder(const std::wstring& current_folder) {
  lumora_test::ChildProcess::Options options;
  options.current_folder = current_folder;
  return options;
}

}  // namespace

Uninstaller::Uninstaller(const std::wstring& exe, const std::wstring& current_folder)
    : process_(lumora_test::QuotedCommand(exe), InFolder(current_folder)) {}

HWND Uninstaller::Window() {
  if (window_) return window_;
  // The window is visible from its creation on and centred just after: it
  // answers once the message loop runs.
  window_ = lumora_test::WaitForProcessWindow(process_.pid(), L"UIKVUnInstallMainFrame",
                                              lumora_test::kProgramUpMs,
                                              process_.handle());
  if (!window_) return nullptr;
  GetWindowRect(window_, &first_rect_);
  if (!GetEnvironmentVariableW(L"LUMORA_SCREENSHOT_DIR", nullptr, 0)) {
    SetWindowPos(window_, nullptr, -4000, -4000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return window_;
}

Controls Uninstaller::Dump() {
  if (!Window()) return Controls();
  return DuiLib::testseam::ReadControls(window_, lumora_test::UniqueTempPath(L"uninst_dump") + L".txt");
}

bool Uninstaller::Click(const wchar_t* control) { return Window() && DuiLib::testseam::Click(window_, control); }

bool Uninstaller::RunThrough() { return Click(L"BtnUIGoOn") && process_.WaitForExit(60000); }

std::vector<std::string> Uninstaller::LogLines() {
  std::vector<std::string> messages;
  for (const std::string& line : StampedLogLines(process_.pid())) {
    // "[yy-mm-dd hh:mm:ss.mmm][tid]message"
    const size_t tid = line.find("][");
    const size_t end = tid == std::string::npos ? tid : line.find(']', tid + 2);
    if (end != std::string::npos) messages.push_back(line.substr(end + 1));
  }
  return messages;
}

long Uninstaller::LogTime(const std::string& text) {
  for (const std::string& line : StampedLogLines(process_.pid())) {
    if (line.find(text) == std::string::npos) continue;
    // "[date hh:mm:ss.mmm][tid]message"
    const size_t space = line.find(' ');
    int hour = 0, minute = 0, second = 0, milli = 0;
    if (space == std::string::npos ||
        sscanf(line.c_str() + space + 1, "%d:%d:%d.%d", &hour, &minute, &second, &milli) != 4) {
      return -1;
    }
    return ((hour * 60L + minute) * 60L + second) * 1000L + milli;
  }
  return -1;
}

}  // namespace uninstall_test

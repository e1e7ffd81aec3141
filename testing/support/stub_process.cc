#include "stub_process.h"

#include <atomic>
#include <cstdio>

#include "program_dir.h"
#include "text_convert.h"

namespace lumora_test {

namespace {

std::wstring ReadyEventName() {
  static std::atomic<unsigned> next{0};
  return L"lumora_stub_up_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
         std::to_wstring(++next);
}

std::string ExitCodeText(DWORD code) {
  char text[32];
  snprintf(text, sizeof(text), code > 0xFFFF ? "0x%08lX" : "%lu", static_cast<unsigned long>(code));
  return text;
}

}  // namespace

StubProcess::StubProcess(const ScopedTempDir& dir, const std::wstring& exe_name,
                         const wchar_t* window_class, DWORD up_ms,
                         const std::wstring& current_folder)
    : name_(Utf8(exe_name)) {
  const std::wstring exe = dir.Path(exe_name);
  if (!::CopyFileW(BesideProgram(L"stubproc.exe").c_str(), exe.c_str(), FALSE)) {
    start_problem_ = "stub " + name_ + ": stubproc.exe not copied, error " +
                     std::to_string(::GetLastError());
    return;
  }
  const std::wstring event_name = ReadyEventName();
  lumora::ScopedHandle up(::CreateEventW(nullptr, TRUE, FALSE, event_name.c_str()));
  if (!up) {
    start_problem_ = "stub " + name_ + ": no event, error " + std::to_string(::GetLastError());
    return;
  }
  std::wstring arguments = L"--ready=" + event_name;
  if (window_class) arguments += L" " + std::wstring(window_class);
  ChildProcess::Options options;
  options.creation_flags = CREATE_NO_WINDOW;
  options.current_folder = current_folder;
  process_ = ChildProcess(QuotedCommand(exe, arguments), options);
  if (!process_.started()) {
    start_problem_ = "stub " + name_ + " did not start, error " + std::to_string(::GetLastError());
    return;
  }
  const HANDLE waits[] = {up.get(), process_.handle()};
  const DWORD waited = ::WaitForMultipleObjects(2, waits, FALSE, up_ms);
  if (waited == WAIT_OBJECT_0) return;
  if (waited != WAIT_OBJECT_0 + 1) {
    process_.Terminate();
    start_problem_ = "stub " + name_ + " not up within " + std::to_string(up_ms) +
                     " ms while still running (then ended)";
    return;
  }
  start_problem_ = "stub " + name_ + " ended before it was up, exit code " + ExitCodeText(ExitCode());
}

std::string StubProcess::Problem() const {
  if (!start_problem_.empty()) return start_problem_;
  if (!Running()) return "stub " + name_ + " has ended, exit code " + ExitCodeText(ExitCode());
  return std::string();
}

}  // namespace lumora_test

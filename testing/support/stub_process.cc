#include "stub_process.h"

#include "process_window.h"
#include "program_dir.h"
#include "wait_for.h"

namespace lumora_test {

StubProcess::StubProcess(const ScopedTempDir& dir, const std::wstring& exe_name,
                         const wchar_t* window_class) {
  const std::wstring exe = dir.Path(exe_name);
  if (!::CopyFileW(BesideProgram(L"stubproc.exe").c_str(), exe.c_str(), FALSE)) return;
  ChildProcess::Options options;
  options.creation_flags = CREATE_NO_WINDOW;
  process_ = ChildProcess(QuotedCommand(exe, window_class ? window_class : L""), options);
  if (!window_class || !process_.started()) return;
  const bool shown = WaitFor(
      [&] { return FindProcessWindow(process_.pid(), window_class) || !process_.Running(); },
      10000, 50);
  if (!shown || !FindProcessWindow(process_.pid(), window_class)) process_.Terminate();
}

}  // namespace lumora_test

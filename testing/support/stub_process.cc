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
  const auto has_window = [&] { return FindProcessWindow(process_.pid(), window_class) != nullptr; };
  WaitFor([&] { return has_window() || !process_.Running(); }, 10000, 50);
  if (!has_window()) process_.Terminate();
}

}  // namespace lumora_test

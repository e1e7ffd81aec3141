// stubproc.exe (built beside the test program) run under a chosen executable
// name: a process that only waits, optionally owning a top-level window.
#pragma once

#include <windows.h>

#include <string>

#include "child_process.h"
#include "temp_paths.h"

namespace lumora_test {

// stubproc.exe copied into `dir` as `exe_name` and started, optionally with a
// top-level window of `window_class` (then waited for). The destructor ends
// it (by its handle) when it still runs.
class StubProcess {
 public:
  StubProcess(const ScopedTempDir& dir, const std::wstring& exe_name,
              const wchar_t* window_class = nullptr);
  StubProcess(const StubProcess&) = delete;
  StubProcess& operator=(const StubProcess&) = delete;

  DWORD pid() const { return process_.pid(); }
  bool Running() const { return process_.Running(); }
  // Exit code once ended; STILL_ACTIVE while running.
  DWORD ExitCode() const { return process_.ExitCode(); }

 private:
  ChildProcess process_;
};

}  // namespace lumora_test

// stubproc.exe (built beside the test program) run under a chosen executable
// name: a process that only waits, optionally owning a top-level window.
#pragma once

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "scoped_handle.h"
#include "temp_paths.h"
#include "wait_for.h"

namespace lumora_test {

// stubproc.exe copied into `dir` as `exe_name` and started, optionally with a
// top-level window of `window_class` or in the current folder
// `current_folder`; the constructor waits until the stub says it is up (its
// window made), or it ends, or `up_ms` pass (then it is ended). The
// destructor ends it (by its handle) when it still runs.
class StubProcess {
 public:
  StubProcess(const ScopedTempDir& dir, const std::wstring& exe_name,
              const wchar_t* window_class = nullptr, DWORD up_ms = kProgramUpMs,
              const std::wstring& current_folder = std::wstring());
  StubProcess(const StubProcess&) = delete;
  StubProcess& operator=(const StubProcess&) = delete;

  DWORD pid() const { return process_.pid(); }
  bool Running() const { return process_.Running(); }
  // Exit code once ended; STILL_ACTIVE while running.
  DWORD ExitCode() const { return process_.ExitCode(); }
  // Empty while it is up and running; otherwise what went wrong, naming the
  // stub and its exit code.
  std::string Problem() const;
  // Success while it is up and running; otherwise fails with Problem().
  ::testing::AssertionResult Up() const {
    const std::string problem = Problem();
    if (problem.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problem;
  }

 private:
  std::string name_;
  std::string start_problem_;
  ChildProcess process_;
};

}  // namespace lumora_test

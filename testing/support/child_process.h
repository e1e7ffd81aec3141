// A program a test starts: waited for, its exit code read, and ended by its
// handle when it still runs at the end.
#pragma once

#include <windows.h>

#include <string>

#include "scoped_handle.h"

namespace lumora_test {

class ChildProcess {
 public:
  struct Options {
    DWORD creation_flags = 0;  // CREATE_NO_WINDOW, ...
    // Collects what the program writes to its standard output and error;
    // read it with WaitForOutput, which ends only once every process holding
    // the pipe (its own children too) has let it go.
    bool capture_output = false;
    // Its current folder; empty: this process's.
    std::wstring current_folder;
  };

  ChildProcess() = default;
  // Starts `command_line` (the program quoted first); started() tells whether
  // it could.
  explicit ChildProcess(const std::wstring& command_line);
  ChildProcess(const std::wstring& command_line, const Options& options);
  ~ChildProcess();
  ChildProcess(ChildProcess&&) = default;
  ChildProcess& operator=(ChildProcess&&) = default;

  bool started() const { return static_cast<bool>(process_); }
  DWORD pid() const { return pid_; }
  HANDLE handle() const { return process_.get(); }
  bool Running() const;
  // True when it ended within `ms`.
  bool WaitForExit(DWORD ms);
  // Its exit code once ended; STILL_ACTIVE while it runs (or never started).
  DWORD ExitCode() const;
  // Reads its captured output until it closes it, then waits up to `ms` for
  // the end. The output, line ends and all.
  std::string WaitForOutput(DWORD ms);
  // Ends it when it still runs and waits for the end.
  void Terminate(UINT exit_code = 1);

 private:
  lumora::ScopedHandle process_;
  lumora::ScopedHandle output_;
  DWORD pid_ = 0;
};

// The command line that runs `program` with `arguments`.
std::wstring QuotedCommand(const std::wstring& program, const std::wstring& arguments = L"");

// Runs `command_line`, waiting up to `ms`; false when it could not start or
// did not end in time (it is then stopped).
bool RunAndWait(const std::wstring& command_line, DWORD ms, DWORD* exit_code = nullptr);

// Runs `command_line` to its end (or `ms`), with its output collected.
struct RunResult {
  bool started = false;
  DWORD exit_code = STILL_ACTIVE;  // STILL_ACTIVE when it did not end in time
  std::string output;
};
RunResult RunAndCapture(const std::wstring& command_line, DWORD ms,
                        DWORD creation_flags = CREATE_NO_WINDOW);

}  // namespace lumora_test

#include "child_process.h"

namespace lumora_test {

ChildProcess::ChildProcess(const std::wstring& command_line)
    : ChildProcess(command_line, Options()) {}

ChildProcess::ChildProcess(const std::wstring& command_line, const Options& options) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  lumora::ScopedHandle write_end;
  if (options.capture_output) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!::CreatePipe(&read, &write, &inherit, 0)) return;
    output_.reset(read);
    write_end.reset(write);
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write;
    startup.hStdError = write;
  }
  std::wstring command = command_line;
  PROCESS_INFORMATION info = {};
  if (!::CreateProcessW(nullptr, &command[0], nullptr, nullptr, options.capture_output,
                        options.creation_flags, nullptr,
                        options.current_folder.empty() ? nullptr : options.current_folder.c_str(),
                        &startup, &info)) {
    output_.reset();
    return;
  }
  ::CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  pid_ = info.dwProcessId;
}

ChildProcess::~ChildProcess() { Terminate(); }

bool ChildProcess::Running() const {
  return process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForExit(DWORD ms) {
  return process_ && ::WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0;
}

DWORD ChildProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (process_) ::GetExitCodeProcess(process_.get(), &code);
  return code;
}

std::string ChildProcess::WaitForOutput(DWORD ms) {
  std::string output;
  char buffer[4096];
  DWORD got = 0;
  while (output_ && ::ReadFile(output_.get(), buffer, sizeof(buffer), &got, nullptr) && got)
    output.append(buffer, got);
  output_.reset();
  WaitForExit(ms);
  return output;
}

void ChildProcess::Terminate(UINT exit_code) {
  if (!Running()) return;
  ::TerminateProcess(process_.get(), exit_code);
  ::WaitForSingleObject(process_.get(), 10000);
}

std::wstring QuotedCommand(const std::wstring& program, const std::wstring& arguments) {
  return L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
}

bool RunAndWait(const std::wstring& command_line, DWORD ms, DWORD* exit_code) {
  ChildProcess child(command_line);
  if (!child.WaitForExit(ms)) return false;  // the destructor stops it
  if (exit_code) *exit_code = child.ExitCode();
  return true;
}

RunResult RunAndCapture(const std::wstring& command_line, DWORD ms, DWORD creation_flags) {
  ChildProcess::Options options;
  options.creation_flags = creation_flags;
  options.capture_output = true;
  ChildProcess child(command_line, options);
  RunResult result;
  result.started = child.started();
  if (!result.started) return result;
  result.output = child.WaitForOutput(ms);
  result.exit_code = child.ExitCode();
  return result;
}

}  // namespace lumora_test

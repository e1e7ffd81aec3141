// One run of QenScreenShare.exe driven by the test client share_client.exe,
// with the RTC and Magnification stand-ins recording into a folder of its own.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "process_window.h"
#include "temp_paths.h"

class HelperSession {
 public:
  HelperSession();
  ~HelperSession();
  HelperSession(const HelperSession&) = delete;
  HelperSession& operator=(const HelperSession&) = delete;

  // An environment variable for this run's helper (set before Start).
  void SetEnv(const std::wstring& name, const std::wstring& value);

  // Starts share_client with `script` ("{control}" stands for the RTC control
  // file, "{rtc}" for its record) and share_client's `arguments`, e.g.
  // {L"--no-arg"}.
  bool Start(const std::string& script, const std::vector<std::wstring>& arguments = {});
  // Waits for share_client to end: its transcript.
  std::string Finish(DWORD timeout_ms = 90000);
  // Runs a whole session.
  std::string Run(const std::string& script, const std::vector<std::wstring>& arguments = {}) {
    return Start(script, arguments) ? Finish() : std::string();
  }

  // The transcript so far; the helper's process id once it linked up (0 before).
  std::string Transcript() const;
  DWORD HelperProcessId() const;

  // Adds a command line to the RTC stand-in's control file.
  void Control(const std::string& line);

  std::vector<std::string> RtcRecord() const;
  std::vector<std::string> MagRecord() const;
  // The IPC library's operations the helper called, in order ("manager.Start", ...).
  std::vector<std::string> HelperIpcCalls() const;
  // The highest frame number dumped so far (frames 1 to 900 are dumped), 0
  // when none; and the bytes of a dumped frame.
  int LastDumpedFrame() const;
  std::vector<uint8_t> DumpedFrame(int number) const;
  // Lines of the helper's log written during this session, decoded.
  std::vector<std::string> HelperLog() const;

  const std::wstring& folder() const { return folder_.path(); }

 private:
  std::wstring Path(const wchar_t* name) const { return folder_.Path(name); }

  lumora_test::ScopedTempDir folder_;
  std::vector<std::wstring> logs_before_;
  std::vector<std::pair<std::wstring, std::wstring>> env_;
  lumora_test::ChildProcess client_;
  int last_dumped_ = 0;
};

// The reply packets of a transcript, in order.
std::vector<std::string> Replies(const std::string& transcript);
// The client's logs folder, where the helper logs and writes crash dumps.
std::wstring HelperLogsFolder();

// The texts of log lines, without their stamps, thread ids and CR LF.
std::vector<std::string> LogTexts(const std::vector<std::string>& lines);
using lumora_test::FindProcessWindow;

// The transcript's last line ("exit 0 0x00000000", ...).
std::string ExitLine(const std::string& transcript);

// Pumps this thread's messages until `done` (up to `timeout_ms`).
template <typename Done>
bool WaitFor(Done done, DWORD timeout_ms = 30000) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
}

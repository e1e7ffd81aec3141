#include "helper_session.h"

#include <shlobj.h>

#include <algorithm>

#include "child_process.h"
#include "file_text.h"
#include "folder_list.h"
#include "logreader.h"
#include "program_dir.h"
#include "record_file.h"
#include "text_convert.h"

using lumora_test::AppendLine;
using lumora_test::ProgramDir;
using lumora_test::ReadWholeFile;
using lumora_test::Utf8;
using lumora_test::Wide;
using lumora_test::WriteWholeFile;

namespace {

std::vector<std::wstring> HelperLogs() {
  return lumora_test::ListFolder(HelperLogsFolder(), L"ShareScreen_*.log");
}

std::string FrameList() {
  std::string list;
  for (int i = 1; i <= 900; ++i) list += (i > 1 ? "," : "") + std::to_string(i);
  return list;
}

}  // namespace

HelperSession::HelperSession() : folder_(L"share_session"), logs_before_(HelperLogs()) {}

HelperSession::~HelperSession() = default;

void HelperSession::SetEnv(const std::wstring& name, const std::wstring& value) {
  env_.emplace_back(name, value);
}

bool HelperSession::Start(const std::string& script, const std::vector<std::wstring>& arguments) {
  std::string text = script;
  const std::pair<std::string, std::string> placeholders[] = {
      {"{control}", Utf8(Path(L"control.txt"))}, {"{rtc}", Utf8(Path(L"rtc.txt"))}};
  for (const auto& [name, path] : placeholders) {
    for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), path);
  }
  WriteWholeFile(Path(L"script.txt"), text);
  WriteWholeFile(Path(L"control.txt"), "");

  // The helper inherits share_client's environment, which is this process's.
  const std::pair<std::wstring, std::wstring> standard[] = {
      {L"LUMORA_RTC_RECORD", Path(L"rtc.txt")},
      {L"LUMORA_RTC_CONTROL", Path(L"control.txt")},
      {L"LUMORA_RTC_DUMP_DIR", folder_.path()},
      {L"LUMORA_RTC_DUMP_FRAMES", Wide(FrameList())},
      {L"LUMORA_RTC_HOLD", L""},
      {L"LUMORA_IPC_RECORD", folder_.path()},
      {L"LUMORA_MAG_RECORD", Path(L"mag.txt")},
      {L"LUMORA_MAG_IMAGE", L""},
      {L"LUMORA_MAG_FAIL_FILTER", L""},
      {L"LUMORA_MAG_LAYOUT", L""},
  };
  for (const auto& [name, value] : standard) {
    SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
  }
  for (const auto& [name, value] : env_) SetEnvironmentVariableW(name.c_str(), value.c_str());

  std::wstring command = lumora_test::QuotedCommand(
      ProgramDir() + L"share_client.exe", L"--helper \"" + ProgramDir() +
                                              L"QenScreenShare.exe\" --out \"" + Path(L"out.txt") +
                                              L"\" --script \"" + Path(L"script.txt") + L"\"");
  for (const std::wstring& argument : arguments) command += L" " + argument;
  client_ = lumora_test::ChildProcess(command);
  return client_.started();
}

std::string HelperSession::Finish(DWORD timeout_ms) {
  if (!client_.started()) return std::string();
  WaitFor([&] { return !client_.Running(); }, timeout_ms);
  client_ = lumora_test::ChildProcess();  // ends it when it still runs
  return ReadWholeFile(Path(L"out.txt"));
}

std::string HelperSession::Transcript() const { return ReadWholeFile(Path(L"out.txt")); }

DWORD HelperSession::HelperProcessId() const {
  const std::string transcript = Transcript();
  const size_t at = transcript.find("connected ");
  return at == std::string::npos ? 0 : std::stoul(transcript.substr(at + 10));
}

void HelperSession::Control(const std::string& line) { AppendLine(Path(L"control.txt"), line); }

std::vector<std::string> HelperSession::RtcRecord() const { return RecordLines(Path(L"rtc.txt")); }

std::vector<std::string> HelperSession::MagRecord() const { return RecordLines(Path(L"mag.txt")); }

std::vector<std::string> HelperSession::HelperIpcCalls() const {
  const DWORD helper = HelperProcessId();
  if (!helper) return {};
  return RecordLines(Path((L"ipc_" + std::to_wstring(helper) + L".txt").c_str()));
}

int HelperSession::LastDumpedFrame() const {
  int last = last_dumped_;
  while (GetFileAttributesW(Path((L"frame_" + std::to_wstring(last + 1) + L".i420").c_str())
                                .c_str()) != INVALID_FILE_ATTRIBUTES) {
    ++last;
  }
  const_cast<HelperSession*>(this)->last_dumped_ = last;
  return last;
}

std::vector<uint8_t> HelperSession::DumpedFrame(int number) const {
  const std::string bytes =
      ReadWholeFile(Path((L"frame_" + std::to_wstring(number) + L".i420").c_str()));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::string> HelperSession::HelperLog() const {
  std::vector<std::string> lines;
  for (const std::wstring& name : HelperLogs()) {
    if (std::binary_search(logs_before_.begin(), logs_before_.end(), name)) continue;
    logreader::LogFile log;
    if (!logreader::ReadLogFile(HelperLogsFolder() + L"\\" + name, &log)) continue;
    for (const logreader::Record& record : log.records) {
      if (!record.is_marker()) lines.push_back(record.Text());
    }
  }
  return lines;
}

std::vector<std::string> Replies(const std::string& transcript) {
  std::vector<std::string> replies;
  size_t at = 0;
  while ((at = transcript.find("reply ", at)) != std::string::npos) {
    if (at > 0 && transcript[at - 1] != '\n') {
      ++at;
      continue;
    }
    const size_t eol = transcript.find('\n', at);
    if (eol == std::string::npos) break;
    const size_t length = std::stoul(transcript.substr(at + 6, eol - at - 6));
    replies.push_back(transcript.substr(eol + 1, length));
    at = eol + 1 + length;
  }
  return replies;
}

std::string ExitLine(const std::string& transcript) {
  const size_t at = transcript.rfind("exit ");
  if (at == std::string::npos) return std::string();
  const size_t eol = transcript.find('\n', at);
  return transcript.substr(at, eol == std::string::npos ? std::string::npos : eol - at);
}

std::wstring HelperLogsFolder() {
  wchar_t appdata[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, appdata, CSIDL_APPDATA, TRUE);
  return std::wstring(appdata) + L"\\LumoraData\\logs";
}

std::vector<std::string> LogTexts(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines) {
    const size_t stamp = line.find("][");
    const size_t thread = stamp == std::string::npos ? stamp : line.find(']', stamp + 2);
    if (line.empty() || line[0] != '[' || thread == std::string::npos) continue;
    std::string text = line.substr(thread + 1);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
      text.resize(text.size() - 2);
    }
    texts.push_back(text);
  }
  return texts;
}

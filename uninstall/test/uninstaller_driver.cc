#include "uninstaller_driver.h"

#include <cstdio>

#include "data_paths.h"
#include "logreader.h"
#include "text_convert.h"
#include "ui_test_seam.h"

namespace uninstall_test {

namespace {

// "a\tb\\c" escapes of the seam's dump.
std::wstring Unescape(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const wchar_t next = text[++i];
    out += next == L't' ? L'\t' : next == L'r' ? L'\r' : next == L'n' ? L'\n' : next;
  }
  return out;
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::wstring::npos) return parts;
    start = at + 1;
  }
}

std::wstring After(const std::wstring& field, const wchar_t* prefix) {
  const size_t length = wcslen(prefix);
  return field.compare(0, length, prefix) == 0 ? field.substr(length) : std::wstring();
}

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

Uninstaller::Uninstaller(const std::wstring& exe) : process_(exe) {}

HWND Uninstaller::Window() {
  if (window_) return window_;
  WaitFor(
      [this] {
        for (HWND w = FindWindowExW(nullptr, nullptr, L"UIKVUnInstallMainFrame", nullptr); w;
             w = FindWindowExW(nullptr, w, L"UIKVUnInstallMainFrame", nullptr)) {
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          if (owner == process_.pid() && IsWindowVisible(w)) window_ = w;
        }
        return window_ != nullptr || !process_.Running();
      },
      30000);
  if (!window_) return nullptr;
  // The window is visible from its creation on and centred just after: a
  // sent message is answered only once the message loop runs.
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer);
  GetWindowRect(window_, &first_rect_);
  if (!GetEnvironmentVariableW(L"LUMORA_SCREENSHOT_DIR", nullptr, 0)) {
    SetWindowPos(window_, nullptr, -4000, -4000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return window_;
}

Controls Uninstaller::Dump() {
  Controls controls;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"uninst_dump_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  if (!Window() || !DuiLib::testseam::Dump(window_, path)) return controls;
  std::string bytes;
  {
    lumora::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                          nullptr));
    char chunk[4096];
    DWORD got = 0;
    while (file && ReadFile(file.get(), chunk, sizeof(chunk), &got, nullptr) && got) bytes.append(chunk, got);
  }
  DeleteFileW(path.c_str());
  for (const std::wstring& line : Split(Wide(bytes), L'\n')) {
    const std::vector<std::wstring> fields = Split(line, L'\t');
    if (fields.size() < 8) continue;
    ControlState state;
    state.visible = After(fields[2], L"visible=") == L"1";
    state.shown = After(fields[3], L"shown=") == L"1";
    state.enabled = After(fields[4], L"enabled=") == L"1";
    const std::wstring value = After(fields[6], L"value=");
    state.value = value.empty() || value == L"-" ? -1 : _wtoi(value.c_str());
    state.text = Unescape(After(fields[7], L"text="));
    controls[fields[0]] = state;
  }
  return controls;
}

bool Uninstaller::Click(const wchar_t* control) { return Window() && DuiLib::testseam::Click(window_, control); }

bool Uninstaller::RunThrough() { return Click(L"BtnUIGoOn") && process_.WaitExit(60000); }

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

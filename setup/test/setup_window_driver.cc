#include "setup_window_driver.h"

#include <tlhelp32.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "registry_util.h"
#include "scoped_handle.h"
#include "setup_test_build.h"
#include "ui_test_seam.h"

namespace setup_window {
namespace {

std::string ReadFileBytes(const std::wstring& path) {
  lumora::ScopedHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
  if (!file) return std::string();
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file.get(), buffer, sizeof(buffer), &got, nullptr) && got)
    bytes.append(buffer, got);
  return bytes;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
  }
  return out;
}

// "name\tkind\tvisible=1\tshown=1\tenabled=1\tselected=-\tvalue=-\ttext=..."
Controls ParseDump(const std::string& bytes) {
  Controls controls;
  std::istringstream lines(bytes);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (int i = 0; i < 7; ++i) {
      const size_t tab = line.find('\t', start);
      if (tab == std::string::npos) break;
      fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    if (fields.size() != 7) continue;
    fields.push_back(line.substr(start));
    auto value_of = [](const std::string& field) { return field.substr(field.find('=') + 1); };
    Control c;
    c.kind = fields[1];
    c.visible = value_of(fields[2]) == "1";
    c.shown = value_of(fields[3]) == "1";
    c.enabled = value_of(fields[4]) == "1";
    const std::string selected = value_of(fields[5]);
    c.selected = selected == "-" ? -1 : std::stoi(selected);
    const std::string value = value_of(fields[6]);
    c.value = value == "-" ? -1 : std::stoi(value);
    c.text = Unescape(value_of(fields[7]));
    controls[fields[0]] = c;
  }
  return controls;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

struct TopWindowSearch {
  const std::function<bool(HWND)>* match;
  HWND found;
};

BOOL CALLBACK VisitTopWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TopWindowSearch*>(param);
  if (!(*search->match)(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// The first top-level window that `match` accepts, or null.
HWND FindTopWindow(const std::function<bool(HWND)>& match) {
  TopWindowSearch search{&match, nullptr};
  ::EnumWindows(VisitTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK AddChildText(HWND child, LPARAM param) {
  wchar_t text[512] = {};
  ::GetWindowTextW(child, text, 512);
  reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(text);
  return TRUE;
}

constexpr wchar_t kTestBuildAppDefaults[] =
    L"Software\\Wine\\AppDefaults\\LumoraSetup_testseam.exe";

}  // namespace

std::wstring ProgramBeside(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir = path;
  return dir.substr(0, dir.find_last_of(L'\\') + 1) + name;
}

Box AnswerBox(const std::wstring& caption, int button, DWORD wait_ms) {
  std::wstring command = L"\"" + ProgramBeside(L"msgbox_tool.exe") + L"\" --caption \"" +
                         caption + L"\" --wait " + std::to_wstring(wait_ms) + L" --press-id " +
                         std::to_wstring(button);
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  Box box;
  if (!::CreatePipe(&read_end, &write_end, &inherit, 0)) return box;
  lumora::ScopedHandle reader(read_end);
  lumora::ScopedHandle writer(write_end);
  ::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  PROCESS_INFORMATION info = {};
  if (!::CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &info)) {
    return box;
  }
  lumora::ScopedHandle process(info.hProcess);
  ::CloseHandle(info.hThread);
  writer.reset();
  char buffer[1024];
  DWORD got = 0;
  while (::ReadFile(read_end, buffer, sizeof(buffer), &got, nullptr) && got)
    box.text.append(buffer, got);
  ::WaitForSingleObject(process.get(), wait_ms + 30000);
  ::GetExitCodeProcess(process.get(), &box.exit_code);
  while (!box.text.empty() && (box.text.back() == '\n' || box.text.back() == '\r'))
    box.text.pop_back();
  return box;
}

SetupWindow::SetupWindow(const std::wstring& exe) {
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  if (!::CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info_)) {
    fprintf(stderr, "setup window: cannot start %ls (error %lu)\n", exe.c_str(), ::GetLastError());
    info_ = {};
    return;
  }
  ::CloseHandle(info_.hThread);
  info_.hThread = nullptr;
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  dump_path_ = std::wstring(temp) + L"setup_window_dump_" +
               std::to_wstring(::GetCurrentProcessId()) + L"_" +
               std::to_wstring(info_.dwProcessId) + L".txt";
}

SetupWindow::~SetupWindow() {
  if (!info_.hProcess) return;
  if (Running()) {
    ::TerminateProcess(info_.hProcess, 1);
    ::WaitForSingleObject(info_.hProcess, 10000);
  }
  ::CloseHandle(info_.hProcess);
  ::DeleteFileW(dump_path_.c_str());
}

bool SetupWindow::WaitForWindow(DWORD ms) {
  const DWORD start = ::GetTickCount();
  while (info_.hProcess && Running()) {
    const DWORD pid = info_.dwProcessId;
    const HWND found = FindTopWindow([pid](HWND window) {
      DWORD owner = 0;
      ::GetWindowThreadProcessId(window, &owner);
      return owner == pid && ClassOf(window) == L"UIKVInstallMainFrame";
    });
    // Answered once the message loop runs: the window is placed by then.
    DWORD_PTR ignored = 0;
    if (found && ::IsWindowVisible(found) &&
        ::SendMessageTimeoutW(found, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored)) {
      window_ = found;
      return true;
    }
    if (::GetTickCount() - start > ms) break;
    ::Sleep(50);
  }
  DWORD code = 0;
  if (info_.hProcess && ::GetExitCodeProcess(info_.hProcess, &code) && code != STILL_ACTIVE)
    fprintf(stderr, "setup window: the program ended with exit code 0x%lx before its window showed\n", code);
  return false;
}

Controls SetupWindow::Dump() {
  if (!window_ || !DuiLib::testseam::Dump(window_, dump_path_)) return Controls();
  return ParseDump(ReadFileBytes(dump_path_));
}

bool SetupWindow::Click(const std::wstring& name) {
  return window_ && DuiLib::testseam::Click(window_, name);
}

bool SetupWindow::PostClick(const std::wstring& name) {
  return window_ && DuiLib::testseam::PostClick(window_, name);
}

bool SetupWindow::SetFolderText(const std::wstring& text) {
  HWND edit = window_ ? ::FindWindowExW(window_, nullptr, L"Edit", nullptr) : nullptr;
  DWORD_PTR result = 0;
  return edit && ::SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                       SMTO_NORMAL, 10000, &result) &&
         result == TRUE;
}

bool SetupWindow::WaitUntil(const std::function<bool(const Controls&)>& ready, DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (ready(Dump())) return true;
    if (::GetTickCount() - start > ms) return false;
    ::Sleep(100);
  }
}


HWND SetupWindow::WaitForOwnedDialog(DWORD ms) {
  const DWORD start = ::GetTickCount();
  do {
    const HWND owner = window_;
    const HWND found = FindTopWindow([owner](HWND window) {
      return ClassOf(window) == L"#32770" && ::GetWindow(window, GW_OWNER) == owner &&
             ::IsWindowVisible(window);
    });
    if (found) return found;
    ::Sleep(50);
  } while (window_ && ::GetTickCount() - start < ms);
  return nullptr;
}

std::vector<std::wstring> ChildTexts(HWND parent) {
  std::vector<std::wstring> texts;
  ::EnumChildWindows(parent, AddChildText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

bool SetupWindow::Screenshot(const std::wstring& path) {
  ::DeleteFileW(path.c_str());
  const ATOM atom = ::GlobalAddAtomW(path.c_str());
  if (!window_ || !atom) return false;
  DWORD_PTR ignored = 0;
  if (!::SendMessageTimeoutW(window_, ::RegisterWindowMessageW(kScreenshotMessageName), 0, atom,
                             SMTO_NORMAL, 20000, &ignored)) {
    ::GlobalDeleteAtom(atom);
    return false;
  }
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}


WindowsXpForTestBuild::WindowsXpForTestBuild()
    : ok_(RegWriteString(HKEY_CURRENT_USER, kTestBuildAppDefaults, L"Version", L"winxp")) {}

WindowsXpForTestBuild::~WindowsXpForTestBuild() {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kTestBuildAppDefaults);
}

void EndChildren(DWORD parent, const wchar_t* exe) {
  lumora::ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL ok = ::Process32FirstW(snapshot.get(), &entry); ok;
       ok = ::Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID != parent || _wcsicmp(entry.szExeFile, exe) != 0) continue;
    lumora::ScopedHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                                               entry.th32ProcessID));
    if (!process) continue;
    ::TerminateProcess(process.get(), 0);
    ::WaitForSingleObject(process.get(), 10000);
  }
}

RECT SetupWindow::WindowRect() const {
  RECT rc = {};
  if (window_) ::GetWindowRect(window_, &rc);
  return rc;
}

bool SetupWindow::Running() const {
  return info_.hProcess && ::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool SetupWindow::WaitForExit(DWORD ms) {
  return info_.hProcess && ::WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
}

}  // namespace setup_window

#include "uninstall_test_support.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "data_paths.h"
#include "logreader.h"
#include "lumora_version.h"
#include "text_convert.h"
#include "ui_test_seam.h"

namespace uninstall_test {

namespace {

REGSAM ViewFlag(View view) { return view == View::k32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY; }

std::wstring ParentOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

void MakeFolders(const std::wstring& folder) {
  if (folder.empty() || Exists(folder)) return;
  MakeFolders(ParentOf(folder));
  CreateDirectoryW(folder.c_str(), nullptr);
}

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

std::wstring BinDir() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ParentOf(path) + L"\\";
}

std::wstring SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE);
  return path;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool WriteFile(const std::wstring& path, const std::string& text) {
  MakeFolders(ParentOf(path));
  lumora::ScopedHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

bool CopyBinary(const std::wstring& program, const std::wstring& to) {
  MakeFolders(ParentOf(to));
  return CopyFileW((BinDir() + program).c_str(), to.c_str(), FALSE) != FALSE;
}

std::vector<std::wstring> ListFolder(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry = {};
  lumora::ScopedFindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &entry));
  if (!find) return names;
  do {
    if (wcscmp(entry.cFileName, L".") != 0 && wcscmp(entry.cFileName, L"..") != 0) names.push_back(entry.cFileName);
  } while (FindNextFileW(find.get(), &entry));
  std::sort(names.begin(), names.end());
  return names;
}

bool KeyExists(HKEY root, const std::wstring& subkey, View view) {
  lumora::ScopedRegKey key;
  return RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ | ViewFlag(view), key.receive()) == ERROR_SUCCESS;
}

std::wstring GetString(HKEY root, const std::wstring& subkey, const wchar_t* value) {
  lumora::ScopedRegKey key;
  if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, key.receive()) != ERROR_SUCCESS) return L"";
  wchar_t text[MAX_PATH] = {};
  DWORD type = 0, size = sizeof(text) - sizeof(wchar_t);
  if (RegQueryValueExW(key.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return L"";
  }
  return text;
}

bool SetString(HKEY root, const std::wstring& subkey, const wchar_t* value, const std::wstring& text) {
  lumora::ScopedRegKey key;
  if (RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr, key.receive(),
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return RegSetValueExW(key.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void DeleteKey(HKEY root, const std::wstring& subkey, View view) {
  RegDeleteTreeW(root, subkey.c_str());
  lumora::ScopedRegKey parent;
  const size_t slash = subkey.find_last_of(L'\\');
  if (RegOpenKeyExW(root, subkey.substr(0, slash).c_str(), 0, KEY_ALL_ACCESS | ViewFlag(view),
                    parent.receive()) == ERROR_SUCCESS) {
    RegDeleteTreeW(parent.get(), subkey.substr(slash + 1).c_str());
    RegDeleteKeyExW(parent.get(), subkey.substr(slash + 1).c_str(), ViewFlag(view), 0);
  }
}

std::wstring FakeInstallation::DefaultInstallFolder() {
  return SpecialFolder(CSIDL_PROGRAM_FILES) + L"\\Lumora\\";
}

FakeInstallation::FakeInstallation(const std::wstring& install_folder) : install(install_folder) {
  // The client's programs and the uninstaller under test.
  CopyBinary(L"sample_client_Launch.exe", install + L"Launch.exe");
  CopyBinary(L"QenUninstall.exe", Uninstaller());
  for (const wchar_t* name : {L"Lumora", L"Update", L"Report"}) {
    CopyBinary(std::wstring(L"sample_client_") + name + L".exe", VersionFolder() + L"\\" + name + L".exe");
  }
  WriteFile(VersionFolder() + L"\\resources\\skin\\readme.txt", "client data\r\n");

  // Registry entries.
  const std::pair<const wchar_t*, std::wstring> values[] = {
      {L"DisplayName", L"Lumora"},
      {L"UninstallString", install + L"uninst.exe"},
      {L"DisplayIcon", install + L"Launch.exe"},
      {L"DisplayVersion", LUMORA_VERSION_W},
      {L"URLInfoAbout", LUMORA_MAIN_HOST_W},
      {L"Publisher", L"Lumora Inc."},
      {L"InstallPath", install},
      {L"InstallTime", L"202612161200"},
  };
  for (const auto& value : values) SetString(HKEY_LOCAL_MACHINE, kUninstallKey, value.first, value.second);
  SetString(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Lumora.exe", nullptr, install + L"Launch.exe");
  SetString(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Launch.exe", nullptr, install + L"Launch.exe");
  SetString(HKEY_LOCAL_MACHINE, kUrlProtocolKey, nullptr, L"Enter Class Room Protocol");
  SetString(HKEY_LOCAL_MACHINE, std::wstring(kUrlProtocolKey) + L"\\shell\\open\\command", nullptr,
            L"\"" + install + L"Launch.exe\" /shellopen=\"%1\"");
  SetString(HKEY_LOCAL_MACHINE, kRunKey, L"Path", install + L"Launch.exe");
  SetString(HKEY_LOCAL_MACHINE, kProductKey, L"Version", LUMORA_VERSION_W);
  lumora::ScopedRegKey user_key;
  RegCreateKeyExW(HKEY_CURRENT_USER, kProductKey, 0, nullptr, 0, KEY_WRITE, nullptr, user_key.receive(), nullptr);

  // Shortcuts: both names on both desktops, the Start-menu folder, and one
  // shortcut of another program.
  common_desktop = SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
  user_desktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY);
  start_menu = SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora";
  for (const std::wstring& desktop : {common_desktop, user_desktop}) {
    WriteFile(desktop + L"\\Lumora.lnk", "shortcut");
    WriteFile(desktop + L"\\LumoraClass.lnk", "shortcut");
  }
  WriteFile(common_desktop + L"\\Other.lnk", "shortcut");
  WriteFile(start_menu + L"\\Lumora.lnk", "shortcut");
  WriteFile(start_menu + L"\\Uninstall Lumora.lnk", "shortcut");

  // The user's data folder and the common ones.
  WriteFile(DataFolder() + L"\\config.ini", "[UPDATE]\r\nLumoraNew=" LUMORA_VERSION_A "\r\nLumoraOld=\r\n");
  for (const wchar_t* name : {L"Cache\\c.bin", L"logs\\Lumora_1.log", L"upload\\u.bin", L"update\\p.bin"}) {
    WriteFile(DataFolder() + L"\\" + name, "data");
  }
  program_data = SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\Lumora";
  common_data = GetCommonAppDataDir(false);
  WriteFile(program_data + L"\\state.dat", "state");
  WriteFile(common_data + L"\\html\\index.html", "<html></html>");
}

void FakeInstallation::AddTestModeIni() { WriteFile(DataFolder() + L"\\testmode.ini", "[test]\r\nmode=1\r\n"); }

std::wstring FakeInstallation::VersionFolder() const { return install + LUMORA_VERSION_W; }

std::wstring FakeInstallation::DataFolder() const { return GetAppDataDir(false); }

Process::Process(const std::wstring& exe, const std::wstring& args) {
  std::wstring command = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return;
  }
  CloseHandle(info.hThread);
  handle_.reset(info.hProcess);
  pid_ = info.dwProcessId;
}

Process::~Process() {
  if (Running()) {
    TerminateProcess(handle_.get(), 1);
    WaitForSingleObject(handle_.get(), 10000);
  }
}

bool Process::Running() const { return handle_ && WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT; }

bool Process::WaitExit(DWORD ms) { return handle_ && WaitForSingleObject(handle_.get(), ms) == WAIT_OBJECT_0; }

DWORD Process::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (handle_) GetExitCodeProcess(handle_.get(), &code);
  return code;
}

bool StartClient(const FakeInstallation& installation, std::vector<Process>* processes) {
  processes->emplace_back(installation.install + L"Launch.exe");
  processes->emplace_back(installation.VersionFolder() + L"\\Lumora.exe");
  return WaitFor([] { return FindWindowW(L"Lumora_UIMainFrame", nullptr) && FindWindowW(L"Lumora_Sample_Launch", nullptr); },
                 30000);
}

void ExpectUninstalled(const FakeInstallation& installation, bool testmode) {
  // The running uninstaller may keep its own file, and with it the folder;
  // Wine cannot unlink a Unix link to a folder (Windows removes it).
  for (const std::wstring& name : ListFolder(installation.install)) {
    const DWORD attributes = GetFileAttributesW((installation.install + name).c_str());
    EXPECT_TRUE(name == L"uninst.exe" || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) << Utf8(name) << " left";
  }

  // The data folder keeps only the uninstaller's own open log (and a held
  // testmode.ini).
  std::vector<std::wstring> data_left = ListFolder(installation.DataFolder());
  std::vector<std::wstring> expected_data{L"logs"};
  if (testmode) expected_data.insert(expected_data.begin(), L"testmode.ini");
  std::sort(expected_data.begin(), expected_data.end());
  EXPECT_EQ(data_left, expected_data);
  for (const std::wstring& name : ListFolder(installation.DataFolder() + L"\\logs")) {
    EXPECT_EQ(name.compare(0, 16, L"LumoraUninstall_"), 0) << Utf8(name);
  }
  EXPECT_FALSE(Exists(installation.program_data));
  EXPECT_TRUE(Exists(installation.common_data + L"\\html\\index.html"));

  for (const std::wstring& desktop : {installation.common_desktop, installation.user_desktop}) {
    EXPECT_FALSE(Exists(desktop + L"\\Lumora.lnk"));
    EXPECT_FALSE(Exists(desktop + L"\\LumoraClass.lnk"));
  }
  EXPECT_TRUE(Exists(installation.common_desktop + L"\\Other.lnk"));
  EXPECT_FALSE(Exists(installation.start_menu));

  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kRunKey));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora",
                         View::k64));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Launch.exe"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kProductKey));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Lumora", View::k64));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProductKey));
  // Kept: the App Paths entry the installer wrote and the URL protocol.
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kAppPathsKey) + L"Lumora.exe"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kUrlProtocolKey) + L"\\shell\\open\\command"));
}

long LogClockNow() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  const long ms = ((now.wHour * 60L + now.wMinute) * 60L + now.wSecond) * 1000L + now.wMilliseconds;
  return (ms + 8 * 3600 * 1000L) % (24 * 3600 * 1000L);
}

long LogClockSpan(long from, long to) {
  constexpr long kDay = 24 * 3600 * 1000L;
  return ((to - from) % kDay + kDay) % kDay;
}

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

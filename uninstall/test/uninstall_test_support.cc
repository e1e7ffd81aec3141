#include "uninstall_test_support.h"

#include <shlobj.h>

#include <algorithm>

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

namespace {

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  lumora::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size = {};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > (1 << 28)) return false;
  bytes->resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  return bytes->empty() ||
         (::ReadFile(file.get(), &(*bytes)[0], static_cast<DWORD>(bytes->size()), &read, nullptr) &&
          read == bytes->size());
}

}  // namespace

bool SameFile(const std::wstring& a, const std::wstring& b) {
  std::string left, right;
  return ReadWholeFile(a, &left) && ReadWholeFile(b, &right) && left == right;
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

}  // namespace uninstall_test

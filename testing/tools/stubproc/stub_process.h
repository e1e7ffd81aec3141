// Test helper: runs copies of stubproc.exe under chosen executable names.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace stubproc {

// The folder of the running test program (stubproc.exe is built beside it).
inline std::wstring ProgramDir() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir = path;
  return dir.substr(0, dir.find_last_of(L'\\'));
}

// A fresh folder under the temp folder, removed with the files put in it.
class TempDir {
 public:
  explicit TempDir(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(GetTickCount());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempDir() {
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    RemoveDirectoryW(path_.c_str());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::wstring& path() const { return path_; }
  // Remembers a file to delete with the folder; returns its full path.
  std::wstring File(const std::wstring& name) {
    files_.push_back(path_ + L"\\" + name);
    return files_.back();
  }

 private:
  std::wstring path_;
  std::vector<std::wstring> files_;
};

// stubproc.exe copied into `dir` as `exe_name` and started, optionally with a
// top-level window of `window_class`. The destructor ends it (by its handle)
// when it still runs.
class StubProcess {
 public:
  StubProcess(TempDir& dir, const std::wstring& exe_name, const wchar_t* window_class = nullptr) {
    const std::wstring exe = dir.File(exe_name);
    if (!CopyFileW((ProgramDir() + L"\\stubproc.exe").c_str(), exe.c_str(), FALSE)) return;
    std::wstring command = L"\"" + exe + L"\"";
    if (window_class) command += std::wstring(L" ") + window_class;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &info_)) {
      info_ = {};
      return;
    }
    CloseHandle(info_.hThread);
    info_.hThread = nullptr;
    if (window_class && !WaitForWindow(window_class)) End();
  }
  ~StubProcess() { End(); }
  StubProcess(const StubProcess&) = delete;
  StubProcess& operator=(const StubProcess&) = delete;

  DWORD pid() const { return info_.dwProcessId; }
  bool Running() const {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
  }
  // Exit code once ended; STILL_ACTIVE while running.
  DWORD ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess) GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

 private:
  bool OwnsWindowOfClass(const wchar_t* window_class) const {
    for (HWND window = FindWindowExW(nullptr, nullptr, window_class, nullptr); window;
         window = FindWindowExW(nullptr, window, window_class, nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == info_.dwProcessId) return true;
    }
    return false;
  }
  bool WaitForWindow(const wchar_t* window_class) const {
    for (int i = 0; i < 200 && Running(); ++i) {
      if (OwnsWindowOfClass(window_class)) return true;
      Sleep(50);
    }
    return false;
  }
  void End() {
    if (!info_.hProcess) return;
    if (Running()) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 10000);
    }
    CloseHandle(info_.hProcess);
    info_ = {};
  }

  PROCESS_INFORMATION info_ = {};
};

}  // namespace stubproc

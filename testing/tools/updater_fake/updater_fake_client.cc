#include "updater_fake_client.h"

#include <shlwapi.h>

#include "updater_fake_names.h"

namespace {

constexpr DWORD kWaitStepMs = 50;

HWND FindWindowOfProcess(DWORD process_id) {
  HWND window = nullptr;
  while ((window = ::FindWindowExW(nullptr, window, nullptr, kUpdaterWindowTitle)) != nullptr) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == process_id) return window;
  }
  return nullptr;
}

}  // namespace

UpdaterFake::UpdaterFake() {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  static int counter = 0;
  record_ = std::wstring(temp) + L"updater_fake_" + std::to_wstring(::GetCurrentProcessId()) +
            L"_" + std::to_wstring(++counter) + L".txt";
  ::DeleteFileW(record_.c_str());
}

UpdaterFake::~UpdaterFake() {
  Stop();
  ::DeleteFileW(record_.c_str());
}

bool UpdaterFake::Start() {
  wchar_t program[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  ::PathRemoveFileSpecW(program);
  if (!::PathAppendW(program, L"updater_fake.exe")) return false;
  std::wstring command = L"\"" + std::wstring(program) + L"\" \"" + record_ + L"\"";

  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  if (!::CreateProcessW(program, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
    return false;
  ::CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  process_id_ = info.dwProcessId;

  for (DWORD waited = 0; waited < 30000; waited += kWaitStepMs) {
    window_ = FindWindowOfProcess(process_id_);
    if (window_) return true;
    if (::WaitForSingleObject(process_.get(), kWaitStepMs) == WAIT_OBJECT_0) return false;
  }
  return false;
}

void UpdaterFake::Stop() {
  if (!process_) return;
  if (window_) ::PostMessageW(window_, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process_.get(), 5000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process_.get(), 1);
    ::WaitForSingleObject(process_.get(), 5000);
  }
  process_.reset();
  window_ = nullptr;
}

std::vector<int> UpdaterFake::Results() const {
  std::vector<int> results;
  lumora::ScopedHandle file(::CreateFileW(record_.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
  if (!file) return results;
  char buffer[4096];
  DWORD read = 0;
  std::string text;
  while (::ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
    text.append(buffer, read);
  size_t start = 0;
  size_t end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    results.push_back(std::atoi(text.substr(start, end - start).c_str()));
    start = end + 2;
  }
  return results;
}

bool UpdaterFake::WaitForResults(size_t count, DWORD timeout_ms) const {
  for (DWORD waited = 0;; waited += kWaitStepMs) {
    if (Results().size() >= count) return true;
    if (waited >= timeout_ms) return false;
    ::Sleep(kWaitStepMs);
  }
}

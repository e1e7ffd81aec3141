#include <windows.h>
#include <shlwapi.h>

#include <string>

#include <gtest/gtest.h>

#include "scoped_handle.h"

namespace {

HWND FindClientWindow(DWORD process_id) {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, L"Lumora_UIMainFrame", nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == process_id) return window;
  }
  return nullptr;
}

std::wstring ReadAll(const std::wstring& path) {
  lumora::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
  std::wstring text;
  wchar_t buffer[512];
  DWORD read = 0;
  while (file && ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
    text.append(buffer, read / sizeof(wchar_t));
  return text;
}

}  // namespace

TEST(ClientStub, RecordsItsStartAndRunsUntilItsWindowCloses) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  PathAppendW(folder, (L"stub_record_" + std::to_wstring(GetCurrentProcessId())).c_str());
  CreateDirectoryW(folder, nullptr);
  SetEnvironmentVariableW(L"LUMORA_STUB_RECORD_DIR", folder);

  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  PathRemoveFileSpecW(program);
  PathAppendW(program, L"sample_client_Lumora.exe");
  std::wstring command = L"\"" + std::wstring(program) + L"\" /shellopen=\"lumora://class/1\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  ASSERT_TRUE(CreateProcessW(program, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &info));
  lumora::ScopedHandle process(info.hProcess), thread(info.hThread);

  HWND window = nullptr;
  for (int i = 0; i < 600 && !window; ++i) {
    window = FindClientWindow(info.dwProcessId);
    if (!window) Sleep(50);
  }
  ASSERT_NE(window, nullptr);
  const std::wstring record = std::wstring(folder) + L"\\sample_client_Lumora.exe.txt";
  const std::wstring text = ReadAll(record);
  EXPECT_NE(text.find(L"/shellopen=\"lumora://class/1\"\r\n"), std::wstring::npos)
      << testing::PrintToString(text);

  EXPECT_EQ(WaitForSingleObject(process.get(), 200), static_cast<DWORD>(WAIT_TIMEOUT));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.get(), 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  if (WaitForSingleObject(process.get(), 0) != WAIT_OBJECT_0) TerminateProcess(process.get(), 1);

  DeleteFileW(record.c_str());
  RemoveDirectoryW(folder);
  SetEnvironmentVariableW(L"LUMORA_STUB_RECORD_DIR", nullptr);
}

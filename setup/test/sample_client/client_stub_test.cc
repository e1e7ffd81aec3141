#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "process_window.h"
#include "program_dir.h"
#include "scoped_handle.h"
#include "temp_paths.h"
#include "wait_for.h"

namespace {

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
  lumora_test::ScopedTempDir folder(L"stub_record");
  ASSERT_TRUE(folder.created());
  SetEnvironmentVariableW(L"LUMORA_STUB_RECORD_DIR", folder.path().c_str());

  lumora_test::ChildProcess client(lumora_test::QuotedCommand(
      lumora_test::BesideProgram(L"sample_client_Lumora.exe"), L"/shellopen=\"lumora://class/1\""));
  ASSERT_TRUE(client.started());

  HWND window = nullptr;
  ASSERT_TRUE(lumora_test::WaitFor(
      [&] {
        window = lumora_test::FindProcessWindow(client.pid(), L"Lumora_UIMainFrame");
        return window != nullptr;
      },
      30000, 50));
  const std::wstring text = ReadAll(folder.Path(L"sample_client_Lumora.exe.txt"));
  EXPECT_NE(text.find(L"/shellopen=\"lumora://class/1\"\r\n"), std::wstring::npos)
      << testing::PrintToString(text);

  EXPECT_FALSE(client.WaitForExit(200));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(client.WaitForExit(5000));
  SetEnvironmentVariableW(L"LUMORA_STUB_RECORD_DIR", nullptr);
}

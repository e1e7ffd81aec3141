#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "file_text.h"
#include "process_window.h"
#include "program_dir.h"
#include "temp_paths.h"
#include "wait_for.h"

namespace {

// A UTF-16 text file.
std::wstring ReadAll(const std::wstring& path) {
  const std::string bytes = lumora_test::ReadWholeFile(path);
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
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
      lumora_test::kProgramUpMs, 50));
  const std::wstring text = ReadAll(folder.Path(L"sample_client_Lumora.exe.txt"));
  EXPECT_NE(text.find(L"/shellopen=\"lumora://class/1\"\r\n"), std::wstring::npos)
      << testing::PrintToString(text);

  EXPECT_FALSE(client.WaitForExit(200));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(client.WaitForExit(5000));
  SetEnvironmentVariableW(L"LUMORA_STUB_RECORD_DIR", nullptr);
}

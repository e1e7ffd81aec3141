// Runs msgbox_tool (beside this program) against real message boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

namespace {

struct ToolRun {
  DWORD exit_code = 0xFFFFFFFF;
  std::string out;
};

ToolRun RunTool(const std::wstring& args) {
  wchar_t exe[MAX_PATH];
  ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe);
  path = path.substr(0, path.find_last_of(L'\\') + 1) + L"msgbox_tool.exe";
  std::wstring command = L"\"" + path + L"\" " + args;

  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  ::CreatePipe(&read, &write, &sa, 0);
  ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write;
  si.hStdError = write;
  PROCESS_INFORMATION pi{};
  ToolRun run;
  if (::CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                       &pi)) {
    ::CloseHandle(write);
    char buf[1024];
    DWORD got = 0;
    while (::ReadFile(read, buf, sizeof(buf), &got, nullptr) && got) run.out.append(buf, got);
    ::WaitForSingleObject(pi.hProcess, 30000);
    ::GetExitCodeProcess(pi.hProcess, &run.exit_code);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
  } else {
    ::CloseHandle(write);
  }
  ::CloseHandle(read);
  return run;
}

// A message box on its own thread; its answer is kept.
class Box {
 public:
  Box(const wchar_t* text, const wchar_t* caption, UINT type)
      : thread_([=] { answer_ = ::MessageBoxW(nullptr, text, caption, type); }) {}
  int Answer() {
    thread_.join();
    return answer_;
  }

 private:
  int answer_ = 0;
  std::thread thread_;
};

TEST(MsgboxTool, PrintsTheTextAndPressesAButtonByText) {
  Box box(L"安装程序已经在运行!", L"提示", MB_YESNO);
  ToolRun run = RunTool(L"--caption 提示 --press No");
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_EQ(run.out, "\xE5\xAE\x89\xE8\xA3\x85\xE7\xA8\x8B\xE5\xBA\x8F\xE5\xB7\xB2\xE7\xBB\x8F"
                     "\xE5\x9C\xA8\xE8\xBF\x90\xE8\xA1\x8C!\n");
  EXPECT_EQ(box.Answer(), IDNO);
}

TEST(MsgboxTool, PressesByIdAndLeavesTheBoxWhenTheButtonIsMissing) {
  Box box(L"A Lumora folder already exists.", L"Notice", MB_YESNO);
  ToolRun missing = RunTool(L"--caption Notice --press Cancel");
  EXPECT_EQ(missing.exit_code, 2u);
  EXPECT_EQ(missing.out, "A Lumora folder already exists.\n");
  ToolRun by_id = RunTool(L"--caption Notice --press-id 6");
  EXPECT_EQ(by_id.exit_code, 0u);
  EXPECT_EQ(box.Answer(), IDYES);
}

TEST(MsgboxTool, NoBoxAndBadArguments) {
  EXPECT_EQ(RunTool(L"--caption \"no such caption\" --wait 300").exit_code, 1u);
  EXPECT_EQ(RunTool(L"--press OK").exit_code, 3u);
  EXPECT_EQ(RunTool(L"--caption").exit_code, 3u);
}

}  // namespace

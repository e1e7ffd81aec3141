// share_client.exe run against fake_share_helper.exe: start argument, script,
// transcript and the helper's full exit code.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "client_script.h"
#include "file_text.h"
#include "program_dir.h"
#include "screenshare/test/share_client/base64.h"
#include "temp_paths.h"
#include "text_convert.h"

using lumora_test::ProgramDir;
using lumora_test::ReadWholeFile;
using lumora_test::TempPath;
using lumora_test::Utf8;
using lumora_test::WriteWholeFile;

namespace {

// Runs share_client with the fake helper; its transcript, as lines, with each
// reply's bytes as one entry.
std::vector<std::string> RunClient(const std::string& script, const std::wstring& options) {
  const std::wstring script_path = TempPath(L"share_client_script.txt");
  const std::wstring out_path = TempPath(L"share_client_out.txt");
  EXPECT_TRUE(WriteWholeFile(script_path, script));
  DeleteFileW(out_path.c_str());
  DWORD code = 1;
  EXPECT_TRUE(lumora_test::RunAndWait(
      lumora_test::QuotedCommand(ProgramDir() + L"share_client.exe",
                                 L"--helper \"" + ProgramDir() + L"fake_share_helper.exe\" --out \"" +
                                     out_path + L"\" --script \"" + script_path + L"\" " + options),
      60000, &code));
  EXPECT_EQ(code, 0u);

  const std::string text = ReadWholeFile(out_path);
  std::vector<std::string> entries;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    entries.push_back(line);
    at = end + 1;
    unsigned length = 0;
    if (sscanf(line.c_str(), "reply %u", &length) == 1) {
      entries.push_back(text.substr(at, length));
      at += length + 1;  // the bytes and their line feed
    }
  }
  DeleteFileW(script_path.c_str());
  DeleteFileW(out_path.c_str());
  return entries;
}

// The transcript without the link lines, whose timing against the end varies.
std::vector<std::string> WithoutLinkLines(std::vector<std::string> entries) {
  std::vector<std::string> kept;
  for (const std::string& entry : entries) {
    if (entry.compare(0, 10, "connected ") != 0 && entry.compare(0, 13, "disconnected ") != 0) {
      kept.push_back(entry);
    }
  }
  return kept;
}

TEST(ShareClient, PlaysTheScriptAndRecordsRepliesByteForByte) {
  const std::wstring control = TempPath(L"share_client_control.txt");
  DeleteFileW(control.c_str());
  const std::string script =
      "# as the client would\n"
      "connected\n"
      "expect 1\n"
      "send {\"CMD\":1005,\"PAUSE\":true}\n"
      "sendraw line one\r\n"  // no line feed added, the CR LF ends the step
      "expect 3\n"
      "append " + Utf8(control) + " error 17\n"
      "until " + Utf8(control) + " error 1\n"
      "stop\n"
      "exit\n";
  const std::vector<std::string> got = RunClient(script, L"--appid app-1");
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].compare(0, 10, "connected "), 0);
  EXPECT_EQ(WithoutLinkLines(got),
            (std::vector<std::string>{
                "reply 49", "/InitCmd:eyJBUFBJRCI6ImFwcC0xIiwiQ01EIjoxMDAyfQ==",
                "reply 26", "{\"CMD\":1005,\"PAUSE\":true}\n",
                "reply 8", "line one", "exit 7 0x00000007"}));
  EXPECT_EQ(ReadWholeFile(control), "error 17\n");
  DeleteFileW(control.c_str());
}

TEST(ShareClient, ReportsTheHelpersFullExitCode) {
  struct Case {
    const char* script;
    const wchar_t* options;
    std::vector<std::string> want;
  } cases[] = {
      {"expect 1\nsend exit 0xC0000409\nexit\n", L"",
       {"reply 57", "/InitCmd:eyJBUFBJRCI6InN0YW5kaW4tYXBwIiwiQ01EIjoxMDAyfQ==",
        "exit -1073740791 0xC0000409"}},
      {"expect 1 2000\n", L"--no-arg", {"timeout expect 1 2000", "exit -1 0xFFFFFFFF"}},
      {"expect 1\ndisconnect\nexit\n", L"--arg InitCmdX",
       {"reply 8", "InitCmdX", "exit 100 0x00000064"}},
      {"expect 1\n", L"--arg InitCmd --exit-wait 300",
       {"reply 7", "InitCmd", "exit still-running"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(WithoutLinkLines(RunClient(c.script, c.options)), c.want);
  }
}

TEST(ShareClient, ScriptAndBase64) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript(
      "send a b\nexpect 3 500\nwait 10\nappend C:\\f.txt x y\nuntil C:\\r.txt a b\n", &steps,
      &error));
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].text, "a b");
  EXPECT_EQ(steps[1].number, 3);
  EXPECT_EQ(steps[1].wait_ms, 500);
  EXPECT_EQ(steps[3].file, "C:\\f.txt");
  EXPECT_EQ(steps[3].text, "x y");
  EXPECT_EQ(steps[4].file, "C:\\r.txt");
  EXPECT_EQ(steps[4].text, "a b");
  for (const char* bad : {"expect\n", "wait x\n", "stop now\n", "jump 3\n", "until f\n"}) {
    steps.clear();
    EXPECT_FALSE(ParseScript(bad, &steps, &error)) << bad;
  }

  const std::pair<std::string, std::string> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00", 3), "//4A"}};
  for (const auto& v : vectors) EXPECT_EQ(Base64Encode(v.first), v.second);
}

}  // namespace

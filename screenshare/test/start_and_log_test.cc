// Start-up from the client's argument, the exit code of a refused start, the
// helper's log with the client's clock, and packets the helper refuses.
// wine-prefix: own
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file_text.h"
#include "folder_list.h"
#include "helper_session.h"
#include "record_file.h"

using lumora_test::ReadWholeFile;

namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(HelperStart, WithoutAUsableStartCommandTheHelperEndsWithMinusOne) {
  struct Case {
    const char* name;
    std::vector<std::wstring> arguments;
  } cases[] = {
      {"no argument", {L"--no-arg"}},
      {"not Base64 of JSON", {L"--arg", L"/InitCmd:!!!!"}},
      {"shorter than the prefix", {L"--arg", L"InitCmd"}},
      {"another command", {L"--init-json", L"{\"CMD\":1003}"}},
      {"no APPID", {L"--init-json", L"{\"CMD\":1002}"}},
  };
  for (const Case& c : cases) {
    HelperSession session;
    const std::string transcript = session.Run("exit 20000\n", c.arguments);
    EXPECT_EQ(ExitLine(transcript), "exit -1 0xFFFFFFFF") << c.name << "\n" << transcript;
    EXPECT_EQ(transcript.find("connected"), std::string::npos) << c.name;
    // The log was opened; nothing after the argument was looked at.
    const std::vector<std::string> texts = LogTexts(session.HelperLog());
    EXPECT_TRUE(Contains(texts, "ShareScr Starting...")) << c.name;
    EXPECT_FALSE(Contains(texts, "Init GRA_Init...")) << c.name;
    EXPECT_TRUE(LinesStartingWith(session.RtcRecord(), "factory.").empty()) << c.name;
  }
}

TEST(HelperStart, TheLogShowsTheStartUpAndFollowsTheClientsClock) {
  HelperSession session;
  const std::string set_param =
      "{\"CMD\":1003,\"SHARESCR\":true,\"CHANNELID\":\"00123\",\"UID\":42,\"time\":1600000000}";
  // A start command over the link is logged and otherwise ignored.
  const std::string init = "{\"APPID\":\"other\",\"CMD\":1002}";
  const std::string transcript = session.Run("connected\nsend " + init + "\nsend " + set_param +
                                             "\nexpect 1\ndisconnect\nexit\n");
  ASSERT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;

  const std::vector<std::string> lines = session.HelperLog();
  const std::vector<std::string> texts = LogTexts(lines);
  const std::string node = "IPC NodeID = " + std::to_string(session.HelperProcessId());
  const std::vector<std::string> in_order = {
      "ShareScr Starting...", "Parse Param From Cmdline...",
      "Init GRA_Init...",     "Init Agora...",
      "Init Wnd Cap...",      "Init IPC...",
      node,                   "Record _ParseCommand[" + init + "\n]",
      "Record _ParseCommand[" + set_param + "\n]",
      "Record StartAgora[00123,42]", "ShareScr stoped",
  };
  EXPECT_EQ(LinesStartingWith(session.RtcRecord(), "factory.createRtcEngine").size(), 1u);
  auto at = texts.begin();
  for (const std::string& text : in_order) {
    at = std::find(at, texts.end(), text);
    EXPECT_NE(at, texts.end()) << "missing or out of order: " << text;
    if (at == texts.end()) return;
  }

  // 1600000000 is 2020-09-13 12:26:40 UTC: the stamps show UTC+8 from the
  // command on, the machine's clock before it.
  for (const std::string& line : lines) {
    const bool client_clock = line.compare(0, 18, "[2020-09-13 20:26:") == 0;
    if (line.find("]Init IPC...") != std::string::npos) EXPECT_FALSE(client_clock) << line;
    if (line.find("]Record StartAgora[") != std::string::npos) EXPECT_TRUE(client_clock) << line;
    if (line.find("]ShareScr stoped") != std::string::npos) EXPECT_TRUE(client_clock) << line;
  }
}

TEST(HelperStart, RefusedPacketsLeaveNoLogLineAndNoEngineCall) {
  HelperSession session;
  const std::string transcript = session.Run(
      "connected\n"
      "sendraw {not json\n"
      "send {\"CMD\":\"1003\"}\n"
      "send {\"CMD\":1003,\"RECT\":5}\n"
      "send {\"CMD\":1003,\"UID\":\"x\"}\n"
      "send {\"CMD\":999}\n"
      "send {\"CMD\":1007}\n"
      "send [1003]\n"
      "wait 700\n"
      "disconnect\n"
      "exit\n");
  EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;
  EXPECT_TRUE(Replies(transcript).empty());
  for (const std::string& text : LogTexts(session.HelperLog())) {
    EXPECT_EQ(text.find("_ParseCommand"), std::string::npos) << text;
  }
  const std::vector<std::string> rtc = session.RtcRecord();
  EXPECT_TRUE(LinesStartingWith(rtc, "engine.setEncoderConfiguration").empty());
  EXPECT_TRUE(LinesStartingWith(rtc, "engine.joinChannel").empty());
  EXPECT_TRUE(LinesStartingWith(rtc, "param.setBool").empty());
}

TEST(HelperStart, ACrashOnAnEngineThreadWritesADump) {
  HelperSession session;
  const std::string transcript =
      session.Run("connected\nappend {control} crash\nexit 20000\n");
  EXPECT_EQ(ExitLine(transcript), "exit -1073741819 0xC0000005") << transcript;

  const std::vector<std::wstring> dumps =
      lumora_test::ListFolder(HelperLogsFolder(), L"RiRozuviRerud_dump_1.15.1.44_*.dmp");
  ASSERT_FALSE(dumps.empty());
  // "RiRozuviRerud_dump_1.15.1.44_" then "YYYYMMDD_HHMMSS.dmp".
  EXPECT_EQ(dumps[0].size(), 29u + 19u);
  const std::string dump = ReadWholeFile(HelperLogsFolder() + L"\\" + dumps[0]);
  EXPECT_EQ(dump.substr(0, 4), "MDMP");
}

}  // namespace

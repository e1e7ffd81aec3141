// The share commands end to end: video profiles, joins, replies byte for
// byte, pause, stop, engine errors and the client going away.
// wine-prefix: own
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "helper_session.h"
#include "record_file.h"
#include "window_handle.h"

namespace {

const char kJoined[] = "{\"CMD\":1007,\"context\":\"\",\"errID\":0,\"type\":0}\n";
const char kLeft[] = "{\"CMD\":1007,\"context\":\"\",\"errID\":0,\"type\":1}\n";
const char kError[] = "{\"CMD\":1008,\"context\":\"error\",\"errID\":-4,\"type\":5}\n";
const char kExitZero[] = "exit 0 0x00000000";

std::string SetParam(bool screen, const std::string& rect, const std::string& channel = "00123") {
  return std::string("send {\"CMD\":1003,\"SHARESCR\":") + (screen ? "true" : "false") +
         ",\"RECT\":" + rect +
         // A fill colour with the high byte set is a colour like any other.
         ",\"FILL_COLOR\":4278190080,\"SIZE_DEST\":{\"width\":320,\"height\":240},"
         "\"CHANNELID\":\"" + channel +
         "\",\"UID\":42,\"time\":1600000000}\n";
}

std::string Rect(int right, int bottom) {
  return "{\"left\":0,\"top\":0,\"right\":" + std::to_string(right) +
         ",\"bottom\":" + std::to_string(bottom) + "}";
}

TEST(CommandFlow, ProfilesJoinsStopsAndReplies) {
  HelperSession session;
  const std::string transcript = session.Run(
      "connected\n" + SetParam(true, Rect(700, 400)) +  // 175: 640 x 360, profile 4
      "expect 1\n" + SetParam(true, Rect(1400, 600)) +  // 233: 848 x 480, profile 8
      SetParam(true, Rect(700, 500)) +                  // exactly 140: 640 x 480, profile 6
      SetParam(true, Rect(0, 0)) +                      // screen, empty: 1280 x 720, profile 11
      SetParam(false, Rect(0, 0)) +                     // window, empty: profile unchanged
      "send {\"CMD\":1006}\n"  // joined: leaves, the reply follows the engine's event
      "expect 2\n"
      "send {\"CMD\":1006}\n"  // not joined: the reply at once
      "expect 3\n" +
      SetParam(true, Rect(0, 0), "abc") +  // joins again, channel 0
      "expect 4\n"
      "disconnect\n"
      "exit\n");
  EXPECT_EQ(Replies(transcript), (std::vector<std::string>{kJoined, kLeft, kLeft, kJoined}))
      << transcript;
  EXPECT_EQ(ExitLine(transcript), kExitZero);

  const std::vector<std::string> rtc = session.RtcRecord();
  const std::string config = "engine.setEncoderConfiguration width=";
  EXPECT_EQ(LinesStartingWith(rtc, config),
            (std::vector<std::string>{
                config + "640 height=360 frameRate=15 minFrameRate=-1 bitrate=800 minBitrate=-1 -> 0",
                config + "848 height=480 frameRate=15 minFrameRate=-1 bitrate=1220 minBitrate=-1 -> 0",
                config + "640 height=480 frameRate=15 minFrameRate=-1 bitrate=1000 minBitrate=-1 -> 0",
                config + "1280 height=720 frameRate=15 minFrameRate=-1 bitrate=1130 minBitrate=-1 -> 0",
                config + "1280 height=720 frameRate=15 minFrameRate=-1 bitrate=1130 minBitrate=-1 -> 0",
            }));
  const std::vector<std::string> joins = LinesStartingWith(rtc, "engine.joinChannel");
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_NE(joins[0].find(" channel=123 info=(null) uid=42 "), std::string::npos) << joins[0];
  EXPECT_NE(joins[1].find(" channel=0 info=(null) uid=42 "), std::string::npos) << joins[1];
  // The Stop command while joined, then the client's disconnect while joined.
  EXPECT_EQ(LinesStartingWith(rtc, "engine.leaveChannel").size(), 2u);
  // The own user is muted after each join.
  EXPECT_EQ(LinesStartingWith(rtc, "param.setObject key=rtc.video.mute_peer value={\"uid\":42,")
                .size(),
            2u);
}

TEST(CommandFlow, PauseStopsTheFramesAndResumeBringsThemBack) {
  // Hidden: it only names the monitor.
  HWND owner = CreateWindowExW(0, L"STATIC", L"client", WS_POPUP, 100, 100, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner);
  HelperSession session;
  // Each warning in the control file marks the engine's record.
  const std::string transcript = session.Run(
      "connected\n"
      "send {\"CMD\":1003,\"SHARESCR\":true,\"OWNER\":" +
      std::to_string(WindowToWire(owner)) + ",\"RECT\":" + Rect(100, 50) +
      ",\"CHANNELID\":\"1\",\"UID\":42}\n"
      "expect 1\n"
      "wait 1500\n"
      "append {control} warning 1 before\n"
      "send {\"CMD\":1005,\"PAUSE\":true}\n"
      "wait 300\n"
      "append {control} warning 2 paused\n"
      "wait 1000\n"
      "append {control} warning 3 paused\n"
      "wait 200\n"
      "send {\"CMD\":1005,\"PAUSE\":false}\n"
      "wait 1500\n"
      "append {control} warning 4 after\n"
      "wait 300\n"
      "disconnect\n"
      "exit\n");
  DestroyWindow(owner);
  EXPECT_EQ(ExitLine(transcript), kExitZero) << transcript;

  // Frames pushed before the first mark, between each two, after the last.
  std::vector<int> pushed(1, 0);
  int leaves_while_sharing = 0;
  for (const std::string& line : session.RtcRecord()) {
    if (line.rfind("event.warning", 0) == 0) pushed.push_back(0);
    if (line.rfind("media.pushVideoFrame", 0) == 0) ++pushed.back();
    if (line.rfind("engine.leaveChannel", 0) == 0 && pushed.size() < 5) ++leaves_while_sharing;
  }
  ASSERT_EQ(pushed.size(), 5u);
  EXPECT_GT(pushed[0], 0);  // before the pause
  EXPECT_EQ(pushed[2], 0);  // paused
  EXPECT_GT(pushed[3], 0);  // resumed
  EXPECT_EQ(leaves_while_sharing, 0);  // the channel stays joined
}

TEST(CommandFlow, StopRightAfterSetParamLeavesTheChannel) {
  HelperSession session;
  const std::string transcript = session.Run("connected\n" + SetParam(true, Rect(0, 0)) +
                                             "send {\"CMD\":1006}\n"
                                             "wait 500\n" +
                                             SetParam(true, Rect(0, 0)) +
                                             "wait 500\n"
                                             "disconnect\n"
                                             "exit\n");
  // Whether or not the first join was reported before the stop, the channel
  // was left and the client's last stop was answered before the new join.
  const std::vector<std::string> replies = Replies(transcript);
  ASSERT_GE(replies.size(), 2u) << transcript;
  EXPECT_EQ(replies[replies.size() - 2], kLeft);
  EXPECT_EQ(replies.back(), kJoined);
  const std::vector<std::string> rtc = session.RtcRecord();
  EXPECT_GE(LinesStartingWith(rtc, "engine.leaveChannel").size(), 1u);
  EXPECT_EQ(LinesStartingWith(rtc, "engine.joinChannel").size(), 2u);
  EXPECT_EQ(ExitLine(transcript), kExitZero);
}

TEST(CommandFlow, EngineErrorsEighteenIsLoggedSeventeenEndsTheHelper) {
  HelperSession session;
  const std::string transcript = session.Run("connected\n" + SetParam(true, Rect(0, 0)) +
                                             "expect 1\n"
                                             "append {control} warning 5 hello\n"
                                             "append {control} error 18 minor\n"
                                             "wait 500\n"
                                             "append {control} error 17\n"
                                             "expect 2\n"
                                             "exit\n");
  EXPECT_EQ(Replies(transcript), (std::vector<std::string>{kJoined, kError})) << transcript;
  EXPECT_EQ(ExitLine(transcript), kExitZero);
  EXPECT_EQ(LinesStartingWith(session.RtcRecord(), "engine.leaveChannel").size(), 1u);
  const std::vector<std::string> texts = LogTexts(session.HelperLog());
  const std::vector<std::string> want = {
      "CSrcShareProcess: OnWarning [err:5, err:hello]",
      "CSrcShareProcess: OnError [err:18, err:minor]",
      "CSrcShareProcess: OnError [err:17, err:null]",
      "ShareScr stoped",
  };
  auto at = texts.begin();
  for (const std::string& text : want) {
    at = std::find(at, texts.end(), text);
    ASSERT_NE(at, texts.end()) << "missing or out of order: " << text;
  }
}

TEST(CommandFlow, TheClientGoingAwayOrAskingToStopEndsTheHelper) {
  struct Case {
    const char* name;
    std::string script;
    size_t leaves;
  } cases[] = {
      {"disconnect before joining", "connected\ndisconnect\nexit\n", 0},
      {"disconnect after joining",
       "connected\n" + SetParam(true, Rect(0, 0)) + "expect 1\ndisconnect\nexit\n", 1},
      {"stop request after joining",
       "connected\n" + SetParam(true, Rect(0, 0)) + "expect 1\nstop\nexit\n", 1},
  };
  for (const Case& c : cases) {
    HelperSession session;
    const std::string transcript = session.Run(c.script);
    EXPECT_EQ(ExitLine(transcript), kExitZero) << c.name << "\n" << transcript;
    EXPECT_EQ(LinesStartingWith(session.RtcRecord(), "engine.leaveChannel").size(), c.leaves)
        << c.name;
  }
}

}  // namespace

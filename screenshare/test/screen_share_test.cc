// A screen share end to end over the Magnification stand-in.
// wine-prefix: own
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "helper_session.h"
#include "record_file.h"
#include "window_handle.h"

namespace {

class ScreenShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hidden: it only names the monitor, and covers nothing other tests look at.
    owner_ = CreateWindowExW(0, L"STATIC", L"client", WS_POPUP, 100, 100, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner_);
  }
  void TearDown() override { DestroyWindow(owner_); }

  std::string SetParam(const std::string& rect) const {
    return "send {\"CMD\":1003,\"SHARESCR\":true,\"OWNER\":" +
           std::to_string(WindowToWire(owner_)) +
           ",\"RECT\":" + rect +
           ",\"RECT_SCR\":{\"left\":0,\"top\":0,\"right\":640,\"bottom\":400},"
           "\"WNDLIST\":[{\"HWND\":111},{\"HWND\":222}],\"FILL_COLOR\":0,"
           "\"CHANNELID\":\"9\",\"UID\":3,\"time\":1600000000}\n";
  }

  // Shares a small rectangle (the work area would show a host over the whole
  // screen) and closes the capture host once `ready` holds (by default, once
  // the channel is joined).
  void ShareAndCloseTheHost(const std::string& script_after_join,
                            const std::function<bool()>& ready = nullptr) {
    ShareAndCloseTheHost(session_, script_after_join, ready);
  }
  void ShareAndCloseTheHost(HelperSession& session, const std::string& script_after_join,
                            const std::function<bool()>& ready = nullptr) {
    ASSERT_TRUE(session.Start("connected\n" +
                              SetParam("{\"left\":10,\"top\":20,\"right\":110,\"bottom\":70}") +
                              "expect 1\n" + script_after_join));
    HWND host = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      const DWORD helper = session.HelperProcessId();
      host = helper ? FindProcessWindow(helper, L"torvex_MagnifierWindow") : nullptr;
      return host != nullptr && (ready ? ready() : !Replies(session.Transcript()).empty());
    }));
    PostMessageW(host, WM_CLOSE, 0, 0);
  }

  HWND owner_ = nullptr;
  HelperSession session_;
};

TEST_F(ScreenShareTest, TheMappedRectangleIsMagnifiedAndPublished) {
  session_.SetEnv(L"LUMORA_MAG_IMAGE", L"solid:FF0000");
  // The client's screen is 640 wide on this 1280-pixel monitor: f = 2.
  ASSERT_TRUE(session_.Start("connected\n" +
                             SetParam("{\"left\":10,\"top\":20,\"right\":110,\"bottom\":70}") +
                             "expect 1\nexpect 2 60000\ndisconnect\nexit\n"));

  // A red 200 x 100 image fitted into 640 x 360 (profile 4): 20 bar rows above.
  std::vector<uint8_t> frame;
  const bool published = WaitFor([&] {
    const int last = session_.LastDumpedFrame();
    if (last == 0) return false;
    frame = session_.DumpedFrame(last);
    return frame.size() == 640 * 360 * 3 / 2 && frame[180 * 640 + 320] == 83;
  });
  EXPECT_TRUE(published);
  if (frame.size() == 640 * 360 * 3 / 2) {
    EXPECT_EQ(frame[180 * 640 + 320], 83);  // red through the vector kernels
    EXPECT_EQ(frame[5 * 640 + 320], 16);    // the black bar
    EXPECT_EQ(frame[640 * 360 + 90 * 320 + 160], 88);                // U
    EXPECT_EQ(frame[640 * 360 + 320 * 180 + 90 * 320 + 160], 243);  // V
  }
  HWND host = FindProcessWindow(session_.HelperProcessId(), L"torvex_MagnifierWindow");
  ASSERT_TRUE(host);
  RECT rect;
  GetWindowRect(host, &rect);
  EXPECT_EQ(rect.right - rect.left, 200);
  EXPECT_EQ(rect.bottom - rect.top, 100);
  wchar_t title[64] = {};
  GetWindowTextW(host, title, 64);
  EXPECT_STREQ(title, L"Screen Capture Window");

  session_.Control("leave");
  const std::string transcript = session_.Finish();
  EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;
  const std::vector<std::string> mag = session_.MagRecord();
  const std::vector<std::string> filters = LinesStartingWith(mag, "MagSetWindowFilterList");
  ASSERT_FALSE(filters.empty());
  EXPECT_NE(filters[0].find(" mode=0 count=2 list=111,222 -> 1"), std::string::npos) << filters[0];
  const std::vector<std::string> sources = LinesStartingWith(mag, "MagSetWindowSource");
  ASSERT_FALSE(sources.empty());
  EXPECT_NE(sources[0].find(" rect=20,40,220,140 -> 1"), std::string::npos) << sources[0];
  const std::vector<std::string> transforms = LinesStartingWith(mag, "MagSetWindowTransform");
  ASSERT_FALSE(transforms.empty());
  EXPECT_NE(transforms[0].find(" matrix=1,0,0;0,1,0;0,0,1 -> 1"), std::string::npos);
  const std::vector<std::string> pushed =
      LinesStartingWith(session_.RtcRecord(), "media.pushVideoFrame");
  ASSERT_FALSE(pushed.empty());
  EXPECT_NE(pushed[0].find("stride=640 height=360"), std::string::npos) << pushed[0];
}

TEST_F(ScreenShareTest, AFailingFilterKeepsTheSourcePending) {
  session_.SetEnv(L"LUMORA_MAG_FAIL_FILTER", L"all");
  const std::string transcript =
      session_.Run("connected\n" + SetParam("{\"left\":0,\"top\":0,\"right\":0,\"bottom\":0}") +
                   "expect 1\nwait 1500\ndisconnect\nexit\n");
  EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;
  const std::vector<std::string> mag = session_.MagRecord();
  const std::vector<std::string> filters = LinesStartingWith(mag, "MagSetWindowFilterList");
  ASSERT_FALSE(filters.empty());
  EXPECT_NE(filters[0].find(" -> 0"), std::string::npos) << filters[0];
  EXPECT_TRUE(LinesStartingWith(mag, "MagSetWindowSource").empty());
  EXPECT_TRUE(LinesStartingWith(session_.RtcRecord(), "media.pushVideoFrame").empty());
}

TEST_F(ScreenShareTest, ClosingTheCaptureHostEndsTheHelper) {
  ASSERT_NO_FATAL_FAILURE(ShareAndCloseTheHost("exit 30000\n"));
  const std::string transcript = session_.Finish();
  EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;
  // The IPC library's operations the helper relies on, and no other.
  EXPECT_EQ(session_.HelperIpcCalls(),
            (std::vector<std::string>{"manager.Start", "manager.GetNode", "node.SetStopCallback",
                                      "manager.GetNode", "node.Register", "manager.Send"}));
}

TEST_F(ScreenShareTest, AStopUnderWayEndsTheHelperWhenTheHostCloses) {
  // The client goes away: the helper leaves the channel, which is held here,
  // and would end a second later. The host is closed meanwhile (its window
  // takes two seconds to go under Xvfb). The teardown leaves the Stop 15 s to
  // end the process, and past that ends it itself.
  struct Case {
    const char* what;
    const wchar_t* hold;
    const char* script;  // after the join; "exit" bounds the time to the end
    int stopped_lines;   // "ShareScr stoped"
  };
  const Case kCases[] = {
      {"a leave of six seconds", L"6000 engine.leaveChannel", "disconnect\nexit 30000\n", 1},
      {"a leave of a minute: ended at the bound", L"60000 engine.leaveChannel",
       "disconnect\nexit 40000\n", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    HelperSession session;
    session.SetEnv(L"LUMORA_RTC_HOLD", c.hold);
    ASSERT_NO_FATAL_FAILURE(ShareAndCloseTheHost(session, c.script, [&] {
      return !LinesStartingWith(session.RtcRecord(), "engine.leaveChannel").empty();
    }));
    const std::string transcript = session.Finish();
    EXPECT_EQ(transcript.find("timeout "), std::string::npos) << transcript;
    EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;
    const std::vector<std::string> texts = LogTexts(session.HelperLog());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "ShareScr stoped"), c.stopped_lines);
  }
}

TEST_F(ScreenShareTest, CallsDuringTheTeardownDoNothing) {
  // The teardown stops the frames and detaches from the SDK; removing the
  // frame observer takes five seconds here. Meanwhile the client sends a Stop
  // command, asks the helper to stop and goes away, and the engine reports an
  // error.
  session_.SetEnv(L"LUMORA_RTC_HOLD", L"5000 media.registerVideoFrameObserver observer=null");
  ASSERT_NO_FATAL_FAILURE(ShareAndCloseTheHost(
      "until {rtc} media.registerVideoFrameObserver observer=null\n"
      "send {\"CMD\":1006}\n"
      "append {control} error 17\n"
      "stop\n"
      "wait 500\n"
      "disconnect\n"
      "exit 30000\n",
      [&] {
        return !Replies(session_.Transcript()).empty() &&
               !LinesStartingWith(session_.RtcRecord(), "media.pushVideoFrame").empty();
      }));
  const std::string transcript = session_.Finish();
  // Ended through the message loop, with the join's result as the only reply.
  EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;
  EXPECT_EQ(Replies(transcript).size(), 1u) << transcript;
  EXPECT_EQ(transcript.find("timeout "), std::string::npos) << transcript;

  const std::vector<std::string> rtc = session_.RtcRecord();
  const auto detached =
      std::find(rtc.begin(), rtc.end(), "media.registerVideoFrameObserver observer=null -> 0");
  ASSERT_NE(detached, rtc.end());
  const std::vector<std::string> after(detached + 1, rtc.end());
  EXPECT_EQ(LinesStartingWith(after, "event.error"),
            std::vector<std::string>{"event.error code=17 message=(null)"});
  EXPECT_TRUE(LinesStartingWith(after, "engine.").empty());
  EXPECT_TRUE(LinesStartingWith(after, "param.").empty());
  // No frame once the teardown began, and the teardown went on past the hold.
  EXPECT_TRUE(LinesStartingWith(after, "media.pushVideoFrame").empty());
  EXPECT_EQ(LinesStartingWith(after, "media.registerAudioFrameObserver"),
            std::vector<std::string>{"media.registerAudioFrameObserver observer=null -> 0"});

  for (const std::string& text : LogTexts(session_.HelperLog())) {
    for (const char* late : {"Record _ParseCommand[{\"CMD\":1006}", "Slaver_DisconnectFromMaster",
                             "ShareScr stoped", "CSrcShareProcess: OnError"}) {
      EXPECT_EQ(text.find(late), std::string::npos) << text;
    }
  }
}

}  // namespace

// Switching between the screen and a window, with refused destination sizes
// in between: each source scales only its own images at its own size.
// wine-prefix: own
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helper_session.h"
#include "record_file.h"
#include "window_handle.h"

namespace {

// The size of a pushed frame ("320x180"), a marker ("mark"), or empty.
std::string Token(const std::string& line) {
  if (line.rfind("event.warning", 0) == 0) return "mark";
  if (line.rfind("media.pushVideoFrame", 0) != 0) return "";
  const size_t stride = line.find(" stride="), height = line.find(" height=");
  if (stride == std::string::npos || height == std::string::npos) return "?";
  return line.substr(stride + 8, line.find(' ', stride + 8) - stride - 8) + "x" +
         line.substr(height + 8, line.find(' ', height + 8) - height - 8);
}

std::string Crc(const std::string& line) {
  const size_t at = line.find(" crc=");
  return at == std::string::npos ? "" : line.substr(at + 5, 8);
}

TEST(SourceSwitch, EachSourceScalesItsOwnImagesAndNothingWithoutATarget) {
  // Small, and away from the capture host at the top left.
  HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"shared", WS_POPUP | WS_VISIBLE, 620,
                                610, 160, 90, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  const std::string owner = std::to_string(WindowToWire(window));
  const std::string share_window =
      "send {\"CMD\":1003,\"SHARESCR\":false,\"OWNER\":" + owner +
      ",\"SIZE_DEST\":{\"width\":320,\"height\":180},\"CHANNELID\":\"1\",\"UID\":5}\n";
  // A screen image larger than the window's (400 x 200 gives 640 x 360).
  const std::string share_screen =
      "send {\"CMD\":1003,\"SHARESCR\":true,\"OWNER\":" + owner +
      ",\"RECT\":{\"left\":0,\"top\":0,\"right\":400,\"bottom\":200},\"CHANNELID\":\"1\","
      "\"UID\":5}\n";
  const std::string refused =
      "send {\"CMD\":1003,\"SHARESCR\":false,\"OWNER\":" + owner +
      ",\"SIZE_DEST\":{\"width\":5000,\"height\":180},\"CHANNELID\":\"1\",\"UID\":5}\n";
  // Refused sizes that are not used: the RECT's size replaces them.
  const std::string refused_screen =
      "send {\"CMD\":1003,\"SHARESCR\":true,\"OWNER\":" + owner +
      ",\"RECT\":{\"left\":0,\"top\":0,\"right\":400,\"bottom\":200},"
      "\"SIZE_DEST\":{\"width\":5000,\"height\":180},\"CHANNELID\":\"1\",\"UID\":5}\n";
  const std::string refused_window_rect =  // 320 x 180 gives 640 x 360
      "send {\"CMD\":1003,\"SHARESCR\":false,\"OWNER\":" + owner +
      ",\"RECT\":{\"left\":0,\"top\":0,\"right\":320,\"bottom\":180},"
      "\"SIZE_DEST\":{\"width\":0,\"height\":0},\"CHANNELID\":\"1\",\"UID\":5}\n";

  HelperSession session;
  const std::string transcript = session.Run(
      "connected\n"
      "append {control} capture_frame 320 180\n"  // no source yet: left as it is
      "wait 300\n" +
      share_window + "expect 1\nwait 1500\n" + share_screen + "wait 1500\n" + refused +
      // Long enough for a loaded machine to take the command in.
      "wait 1500\n"
      "append {control} warning 1 no target\n"
      "append {control} capture_frame 320 180\n"
      "wait 1000\n"
      "append {control} warning 2 no target\n"
      "wait 300\n" +
      refused_screen + "wait 1500\n" + share_window + "wait 1500\n" + refused_window_rect +
      "wait 1500\n"
      "disconnect\n"
      "exit\n");
  DestroyWindow(window);
  EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;

  // Frames of each source's size in turn, none between the markers.
  std::vector<std::string> tokens;
  for (const std::string& line : session.RtcRecord()) {
    const std::string token = Token(line);
    if (!token.empty() && (tokens.empty() || tokens.back() != token || token == "mark")) {
      tokens.push_back(token);
    }
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"320x180", "640x360", "mark", "mark", "640x360",
                                              "320x180", "640x360"}));

  // Without a target the engine's frame is left as it came.
  const std::vector<std::string> observed =
      LinesStartingWith(session.RtcRecord(), "observer.captureVideoFrame width=320 height=180");
  ASSERT_EQ(observed.size(), 2u);
  EXPECT_FALSE(Crc(observed[0]).empty()) << observed[0];
  EXPECT_EQ(Crc(observed[1]), Crc(observed[0]));

  // The refusal whose size is used is logged once, by the command's handling.
  const std::vector<std::string> texts = LogTexts(session.HelperLog());
  int refusals = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].find("refused") == std::string::npos) continue;
    ++refusals;
    EXPECT_EQ(texts[i], "SetParam SIZE_DEST 5000x180 refused, frames dropped");
    ASSERT_GT(i, 0u);
    EXPECT_NE(texts[i - 1].find("Record _ParseCommand[{\"CMD\":1003,\"SHARESCR\":false"),
              std::string::npos)
        << texts[i - 1];
    EXPECT_NE(texts[i - 1].find("5000"), std::string::npos) << texts[i - 1];
  }
  EXPECT_EQ(refusals, 1);
}

}  // namespace

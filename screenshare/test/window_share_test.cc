// A window share end to end: a solid two-colour window of this test copied by
// the helper, scaled, converted and pushed; resized; clipped.
// wine-prefix: own
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_text.h"
#include "helper_session.h"
#include "record_file.h"
#include "text_convert.h"
#include "window_handle.h"

using lumora_test::ReadWholeFile;
using lumora_test::Utf8;

namespace {

// Left half blue-ish (BGRA 80 40 20), right half white. Through the vector
// kernels: Y 71, U 162, V 108 and Y 243, U 128, V 128; black bars Y 16.
constexpr COLORREF kLeft = RGB(0x20, 0x40, 0x80);
constexpr int kLeftY = 71, kLeftU = 162, kLeftV = 108;
constexpr int kWhiteY = 243;
constexpr int kBarY = 16;

LRESULT CALLBACK TwoColourProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    RECT left = client, right = client;
    left.right = right.left = client.right / 2;
    HBRUSH brush = CreateSolidBrush(kLeft);
    FillRect(dc, &left, brush);
    DeleteObject(brush);
    FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd, &paint);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

struct I420 {
  int width, height;
  std::vector<uint8_t> bytes;
  int Y(int x, int y) const { return bytes[static_cast<size_t>(y) * width + x]; }
  int U(int x, int y) const {
    return bytes[static_cast<size_t>(width) * height + (y / 2) * ((width + 1) / 2) + x / 2];
  }
  int V(int x, int y) const {
    const size_t chroma = static_cast<size_t>((width + 1) / 2) * ((height + 1) / 2);
    return bytes[static_cast<size_t>(width) * height + chroma + (y / 2) * ((width + 1) / 2) +
                 x / 2];
  }
};

class WindowShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other tests' windows (capture hosts, dialogs) keep to the top and the
    // middle of the shared screen, and a copy from another process reads the
    // screen: this window and the cursor stay clear of them.
    SetCursorPos(1270, 790);
    WNDCLASSW window_class = {};
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = TwoColourProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"share_e2e_window";
    RegisterClassW(&window_class);
    window_ = CreateWindowExW(WS_EX_TOPMOST, L"share_e2e_window", L"shared", WS_POPUP | WS_VISIBLE,
                              620, 610, 320, 180, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    ASSERT_TRUE(window_);
    UpdateWindow(window_);
  }
  void TearDown() override { DestroyWindow(window_); }

  // Waits for a frame pushed after `after` that `good` accepts; the last one
  // looked at when none did.
  I420 WaitForFrame(int after, bool (*good)(const I420&)) {
    I420 frame = {320, 180, {}};
    WaitFor([&] {
      const int last = session_.LastDumpedFrame();
      if (last <= after) return false;
      frame.bytes = session_.DumpedFrame(last);
      return frame.bytes.size() == 320 * 180 * 3 / 2 && good(frame);
    });
    return frame;
  }

  std::string Handle() const {
    return std::to_string(WindowToWire(window_));
  }

  HWND window_ = nullptr;
  HelperSession session_;
};

TEST_F(WindowShareTest, FramesFollowTheWindowItsSizeAndTheClipMargins) {
  // Each "leave" in the control file makes the engine report a leave, whose
  // reply lets the script go on: the test paces the client.
  const std::string script =
      "connected\n"
      "send {\"CMD\":1003,\"SHARESCR\":false,\"OWNER\":" + Handle() +
      ",\"SIZE_DEST\":{\"width\":320,\"height\":180},\"FILL_COLOR\":0,"
      "\"CHANNELID\":\"77\",\"UID\":5,\"time\":1600000000}\n"
      "expect 1\n"
      "expect 2 60000\n"
      "send {\"CMD\":1004,\"RECT_CLIP\":{\"left\":0,\"top\":0,\"right\":320,\"bottom\":0}}\n"
      "expect 3 60000\n"
      "disconnect\n"
      "exit\n";
  ASSERT_TRUE(session_.Start(script));

  // Left half, right half, no bars.
  I420 frame = WaitForFrame(0, [](const I420& f) {
    return f.Y(80, 0) == kLeftY && f.Y(80, 90) == kLeftY && f.Y(240, 90) == kWhiteY;
  });
  EXPECT_EQ(frame.Y(80, 0), kLeftY);
  EXPECT_EQ(frame.U(80, 90), kLeftU);
  EXPECT_EQ(frame.V(80, 90), kLeftV);
  EXPECT_EQ(frame.Y(240, 90), kWhiteY);
  EXPECT_EQ(frame.U(240, 90), 128);

  // Twice as wide: the same picture fitted into half the height, bars above
  // and below.
  int seen = session_.LastDumpedFrame();
  SetWindowPos(window_, nullptr, 0, 0, 640, 180, SWP_NOMOVE | SWP_NOZORDER);
  UpdateWindow(window_);
  frame = WaitForFrame(seen, [](const I420& f) {
    return f.Y(80, 0) == kBarY && f.Y(80, 90) == kLeftY && f.Y(80, 179) == kBarY;
  });
  EXPECT_EQ(frame.Y(80, 0), kBarY);
  EXPECT_EQ(frame.Y(80, 44), kBarY);
  EXPECT_EQ(frame.Y(80, 90), kLeftY);
  EXPECT_EQ(frame.Y(240, 90), kWhiteY);
  EXPECT_EQ(frame.Y(80, 179), kBarY);

  // Clipping the right half away leaves the left colour filling the frame.
  seen = session_.LastDumpedFrame();
  session_.Control("leave");
  frame = WaitForFrame(seen, [](const I420& f) {
    return f.Y(0, 0) == kLeftY && f.Y(240, 90) == kLeftY && f.Y(319, 179) == kLeftY;
  });
  EXPECT_EQ(frame.Y(0, 0), kLeftY);
  EXPECT_EQ(frame.Y(319, 179), kLeftY);
  EXPECT_EQ(frame.V(319, 179), kLeftV);
  session_.Control("leave");

  const std::string transcript = session_.Finish();
  EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;
  const std::vector<std::string> pushed =
      LinesStartingWith(session_.RtcRecord(), "media.pushVideoFrame");
  ASSERT_FALSE(pushed.empty());
  for (const std::string& line : pushed) {
    EXPECT_NE(line.find("kind=1 format=1 stride=320 height=180 crop=0,0,0,0 rotation=0"),
              std::string::npos)
        << line;
  }
}

TEST_F(WindowShareTest, ObserverFramesGetTheCaptureOnlyWhenLargeEnough) {
  const std::wstring whole = session_.folder() + L"\\observer_whole.i420";
  const std::wstring small = session_.folder() + L"\\observer_small.i420";
  ASSERT_TRUE(session_.Start(
      "connected\n"
      "send {\"CMD\":1003,\"SHARESCR\":false,\"OWNER\":" + Handle() +
      ",\"SIZE_DEST\":{\"width\":320,\"height\":180},\"CHANNELID\":\"1\",\"UID\":5}\n"
      "expect 1\n"
      "expect 2 60000\n"
      "disconnect\n"
      "exit\n"));
  WaitForFrame(0, [](const I420& f) { return f.Y(80, 90) == kLeftY; });
  session_.Control("capture_frame 320 180 " + Utf8(whole));
  session_.Control("capture_frame 160 90 " + Utf8(small));
  I420 frame = {320, 180, {}};
  I420 untouched = {160, 90, {}};
  EXPECT_TRUE(WaitFor([&] {
    const std::string a = ReadWholeFile(whole), b = ReadWholeFile(small);
    frame.bytes.assign(a.begin(), a.end());
    untouched.bytes.assign(b.begin(), b.end());
    return frame.bytes.size() == 320 * 180 * 3 / 2 && untouched.bytes.size() == 160 * 90 * 3 / 2;
  }));
  session_.Control("leave");
  EXPECT_EQ(ExitLine(session_.Finish()), "exit 0 0x00000000");
  ASSERT_EQ(frame.bytes.size(), 320u * 180 * 3 / 2);
  EXPECT_EQ(frame.Y(80, 90), kLeftY);
  EXPECT_EQ(frame.U(80, 90), kLeftU);
  EXPECT_EQ(frame.Y(240, 90), kWhiteY);
  // A frame smaller than the capture keeps what the engine put there.
  ASSERT_EQ(untouched.bytes.size(), 160u * 90 * 3 / 2);
  EXPECT_EQ(untouched.Y(80, 45), 0x10);
  EXPECT_EQ(untouched.U(80, 45), 0x80);
}

TEST_F(WindowShareTest, AnUnusableDestinationSizeDropsEveryFrame) {
  const std::string transcript = session_.Run(
      "connected\n"
      "send {\"CMD\":1003,\"SHARESCR\":false,\"OWNER\":" + Handle() +
      ",\"SIZE_DEST\":{\"width\":5000,\"height\":180},\"CHANNELID\":\"1\",\"UID\":5}\n"
      "expect 1\n"
      "wait 1000\n"
      "disconnect\n"
      "exit\n");
  EXPECT_EQ(ExitLine(transcript), "exit 0 0x00000000") << transcript;
  EXPECT_TRUE(LinesStartingWith(session_.RtcRecord(), "media.pushVideoFrame").empty());
}

}  // namespace

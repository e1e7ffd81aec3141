// The event handler turns SDK events and frames into the helper's callbacks.
#include "engine_event_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NS_MediaAdapter::AVVideoFrame;
using NS_MediaAdapter::AVVolumeInfo;

class Recorder : public NS_MediaAdapter::CMediaEvent {
 public:
  void OnJoinChannelSuccess(const char* channel, int64_t uid) override {
    Add("join " + std::string(channel) + " " + std::to_string(uid));
  }
  void OnRejoinChannelSuccess(const char* channel, int64_t uid) override {
    Add("rejoin " + std::string(channel) + " " + std::to_string(uid));
  }
  void OnLeaveChannel(int64_t uid) override { Add("leave " + std::to_string(uid)); }
  void OnError(uint32_t reserved, int code, const char* message) override {
    Add("error " + std::to_string(reserved) + " " + std::to_string(code) + " " +
        (message ? message : "null"));
  }
  void OnAudioVolumeIndication(const AVVolumeInfo* speakers, int count, int total) override {
    std::string text = "volume";
    for (int i = 0; i < count; ++i) {
      text += " " + std::to_string(speakers[i].uid) + ":" + std::to_string(speakers[i].volume) +
              "/" + std::to_string(speakers[i].totalVolume);
    }
    Add(text);
  }
  void OnEventE(const NS_MediaAdapter::AVEventRecordE* record) override {
    e_ = *record;
    Add("eventE");
  }
  bool OnVideoFrame(int64_t uid, AVVideoFrame* frame) override {
    Add("video " + std::to_string(uid) + " " + std::to_string(frame->width) + "x" +
        std::to_string(frame->height) + " format " + std::to_string(frame->format));
    return false;  // the observer answers true regardless
  }

  std::vector<std::string> events;
  NS_MediaAdapter::AVEventRecordE e_ = {};

 private:
  void Add(const std::string& event) { events.push_back(event); }
};

class EngineEventHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { handler_.SetCallback(&recorder_); }
  CAGEngineEventHandler handler_;
  Recorder recorder_;
};

TEST_F(EngineEventHandlerTest, EventsReachTheCallbackWithWideUserIds) {
  handler_.onJoinChannelSuccess("123", 4294967295u, 77);
  handler_.onRejoinChannelSuccess("123", 5, 77);
  handler_.onError(17, nullptr);
  handler_.onLeaveChannel(agora::rtc::LeaveStats());  // own uid never set: 0
  handler_.SetOwnUid(42);
  handler_.onLeaveChannel(agora::rtc::LeaveStats());
  handler_.onLeaveChannel(agora::rtc::LeaveStats());  // reset by the leave
  EXPECT_EQ(recorder_.events,
            (std::vector<std::string>{"join 123 4294967295", "rejoin 123 5", "error 0 17 null",
                                      "leave 0", "leave 42", "leave 0"}));

  // Without a callback the handler falls back to its empty one.
  handler_.SetCallback(nullptr);
  handler_.onError(17, "x");
  EXPECT_EQ(recorder_.events.size(), 6u);
}

TEST_F(EngineEventHandlerTest, SpeakerVolumesUseTheOwnIdForZero) {
  const agora::rtc::SpeakerVolume speakers[2] = {{0, 10, {}}, {9, 20, {}}};
  handler_.onAudioVolumeIndication(speakers, 2, 30);
  handler_.SetOwnUid(7);
  handler_.onAudioVolumeIndication(speakers, 2, 30);
  handler_.onAudioVolumeIndication(speakers, 0, 30);
  EXPECT_EQ(recorder_.events,
            (std::vector<std::string>{"volume 0:10/30 9:20/30", "volume 7:10/30 9:20/30"}));
}

TEST_F(EngineEventHandlerTest, RecordEIsRepacked) {
  agora::rtc::EventRecordE record;
  for (unsigned i = 0; i < 20; ++i) record.word[i] = 0x01010101u * (i + 1);
  handler_.onEventE(record);
  const uint32_t* w = recorder_.e_.word;
  EXPECT_EQ(w[0], 0x01010101u);
  EXPECT_EQ(w[2], 0x03030303u);
  // Seven 16-bit values from 16-bit position 15 (words 7 to 10), two zero bytes.
  EXPECT_EQ(w[3], 0x08080808u);
  EXPECT_EQ(w[6], 0x00000B0Bu);
  EXPECT_EQ(w[7], 0x0D0D0D0Du);  // thirteenth word
  EXPECT_EQ(w[8], 0x0F0F0F0Fu);  // fifteenth to eighteenth
  EXPECT_EQ(w[11], 0x12121212u);
}

TEST_F(EngineEventHandlerTest, CaptureFramesAreMirroredWhenAsked) {
  // A 5 x 2 frame; each plane row has two bytes of padding.
  uint8_t y[14] = {1, 2, 3, 4, 5, 0xEE, 0xEE, 6, 7, 8, 9, 10, 0xEE, 0xEE};
  uint8_t u[4] = {1, 2, 0xEE, 0xEE};
  uint8_t v[4] = {3, 4, 0xEE, 0xEE};
  agora::media::VideoFrame frame = {1, 5, 2, y, u, v, 7, 4, 4, 0, 0};

  EXPECT_TRUE(handler_.onCaptureVideoFrame(frame));
  EXPECT_EQ(y[0], 1);
  handler_.SetMirror(true);
  handler_.SetOwnUid(3);
  EXPECT_TRUE(handler_.onCaptureVideoFrame(frame));
  EXPECT_EQ(std::vector<uint8_t>(y, y + 14),
            (std::vector<uint8_t>{5, 4, 3, 2, 1, 0xEE, 0xEE, 10, 9, 8, 7, 6, 0xEE, 0xEE}));
  EXPECT_EQ(std::vector<uint8_t>(u, u + 4), (std::vector<uint8_t>{2, 1, 0xEE, 0xEE}));
  EXPECT_EQ(std::vector<uint8_t>(v, v + 4), (std::vector<uint8_t>{4, 3, 0xEE, 0xEE}));

  // A width of 1 leaves the plane as it is.
  uint8_t one[2] = {9, 8};
  agora::media::VideoFrame narrow = {1, 1, 2, one, one, one, 1, 1, 1, 0, 0};
  CAGEngineEventHandler::MirrorI420(narrow);
  EXPECT_EQ(one[0], 9);
  EXPECT_EQ(one[1], 8);

  EXPECT_TRUE(handler_.onRenderVideoFrame(4294967295u, frame));
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"video 0 5x2 format 1",
                                                        "video 3 5x2 format 1",
                                                        "video 4294967295 5x2 format 1"}));
}

TEST_F(EngineEventHandlerTest, ReadyNotificationRunsWhileSet) {
  int calls = 0;
  handler_.onEngineReady();
  handler_.SetReadyNotification([&] { ++calls; });
  handler_.onEngineReady();
  handler_.SetReadyNotification(nullptr);
  handler_.onEngineReady();
  EXPECT_EQ(calls, 1);
}

}  // namespace

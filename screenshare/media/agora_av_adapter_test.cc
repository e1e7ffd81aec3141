// The adapter driven over the RTC stand-in, read back from its call record.
#include "agora_av_adapter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "file_text.h"
#include "record_file.h"
#include "temp_paths.h"

using lumora_test::AppendLine;
using lumora_test::TempPath;

namespace {

class Events : public NS_MediaAdapter::CMediaEvent {
 public:
  void OnJoinChannelSuccess(const char* channel, int64_t uid) override {
    joined_channel = channel;
    joined_uid = uid;
    joined = true;
  }
  void OnError(uint32_t, int, const char*) override { ++errors; }
  bool OnVideoFrame(int64_t, NS_MediaAdapter::AVVideoFrame*) override {
    ++video_frames;
    return true;
  }
  std::atomic<bool> joined{false};
  std::string joined_channel;
  int64_t joined_uid = 0;
  std::atomic<int> errors{0};
  std::atomic<int> video_frames{0};
};

class AgoraAVAdapterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    record_ = TempPath(L"share_media_record_" + std::to_wstring(GetCurrentProcessId()) + L".txt");
    SetEnvironmentVariableW(L"LUMORA_RTC_RECORD", record_.c_str());
  }
  static void TearDownTestSuite() { DeleteFileW(record_.c_str()); }

  void SetUp() override {
    start_ = RecordSize(record_);
    ASSERT_TRUE(adapter_.Init("app-1", false));
  }
  void TearDown() override { adapter_.Release(); }

  // The calls this test made, without the parameter interface's query and
  // release around each parameter operation.
  std::vector<std::string> Calls(const std::string& last = "") {
    std::vector<std::string> lines =
        last.empty() ? RecordLines(record_, start_) : WaitForRecordLine(record_, last, start_);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                 return line == "engine.queryInterface id=3 -> 0" ||
                                        line == "param.release" || line == "event.engineReady";
                               }),
                lines.end());
    return lines;
  }
  std::vector<std::string> CallsSince(size_t offset) {
    start_ = offset;
    return Calls();
  }

  static std::wstring record_;
  size_t start_ = 0;
  CAgoraAVAdapter adapter_;
  Events events_;
};

std::wstring AgoraAVAdapterTest::record_;

TEST_F(AgoraAVAdapterTest, StartUpAndJoinAsTheHelperDrivesThem) {
  EXPECT_TRUE(adapter_.Init("app-2", false));  // the engine exists: nothing more
  adapter_.SetEventCallback(&events_, true);
  adapter_.SetDefaultMuteAllRemoteVideo(true);
  adapter_.SetDefaultMuteAllRemoteAudio(true);
  adapter_.MuteAllRemoteVideo(true);
  adapter_.MuteAllRemoteAudio(true);
  EXPECT_EQ(adapter_.EnableAudio(false), 0);
  adapter_.SetAudioDevicesMute(true);
  adapter_.EnableExternalVideoSource(true);
  // Channel and uid above 2^32: the full channel number, the uid's low word.
  EXPECT_EQ(adapter_.JoinChannel(8589934597LL, 4294967303LL, 1), 0);

  const std::vector<std::string> want = {
      "factory.createRtcEngine engine=set",
      "engine.initialize appid=app-1 handler=set -> 0",
      "engine.queryInterface id=4 -> 0",
      "media.registerVideoFrameObserver observer=set -> 0",
      "media.registerAudioFrameObserver observer=set -> 0",
      "engine.startService mode=1 -> 0",
      "engine.queryInterface id=2 -> 0",
      "engine.queryInterface id=1 -> 0",
      "media.release",
      "param.setParameters json={\"che.video.local.camera_index\":1024} -> 0",
      "media.registerVideoFrameObserver observer=set -> 0",
      "media.registerAudioFrameObserver observer=set -> 0",
      "param.setBool key=rtc.video.set_default_mute_peers value=true -> 0",
      "param.setBool key=rtc.audio.set_default_mute_peers value=true -> 0",
      "param.setBool key=rtc.video.mute_peers value=true -> 0",
      "param.setBool key=rtc.audio.mute_peers value=true -> 0",
      "engine.disableAudio -> 0",
      "audioDevices.enumerateListA",
      "audioDevices.enumerateListB",
      "audioListA.setMuted muted=true -> 0",
      "audioListB.setMuted muted=true -> 0",
      "media.setExternalVideoSource enable=true texture=false -> 0",
      "engine.setRole role=1 -> 0",
      "engine.enableVideo -> 0",
      "engine.joinChannel token=(null) channel=8589934597 info=(null) uid=7 appid=app-1 -> 0",
  };
  EXPECT_EQ(Calls("engine.joinChannel"), want);

  for (int i = 0; i < 100 && !events_.joined; ++i) Sleep(50);
  ASSERT_TRUE(events_.joined);
  EXPECT_EQ(events_.joined_channel, "8589934597");
  EXPECT_EQ(events_.joined_uid, 7);
}

TEST_F(AgoraAVAdapterTest, TheApplicationIdIsTheAdaptersOwnCopy) {
  // The engine keeps the pointer it is given and reads it again at the join.
  adapter_.Release();
  char app_id[] = "app-3";
  ASSERT_TRUE(adapter_.Init(app_id, false));
  strcpy(app_id, "gone");
  EXPECT_EQ(adapter_.JoinChannel(5, 6, 1), 0);
  const std::vector<std::string> calls = Calls("engine.joinChannel");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(),
            "engine.joinChannel token=(null) channel=5 info=(null) uid=6 appid=app-3 -> 0");
}

TEST_F(AgoraAVAdapterTest, ParameterTexts) {
  const std::string long_name(600, 'n');
  struct Case {
    std::function<void(CAgoraAVAdapter&)> call;
    std::string line;
  } cases[] = {
      {[](CAgoraAVAdapter& a) { a.MuteRemoteAudio(4294967297LL, true); },
       "param.setObject key=rtc.audio.mute_peer value={\"uid\":1,\"mute\":true} -> 0"},
      {[](CAgoraAVAdapter& a) { a.MuteRemoteVideo(12, false); },
       "param.setObject key=rtc.video.mute_peer value={\"uid\":12,\"mute\":false} -> 0"},
      {[](CAgoraAVAdapter& a) { a.SetPlayoutSignalVolume(-5); },
       "param.setInt key=che.audio.playout.signal.volume value=0 -> 0"},
      {[](CAgoraAVAdapter& a) { a.SetPlayoutSignalVolume(500); },
       "param.setInt key=che.audio.playout.signal.volume value=400 -> 0"},
      {[](CAgoraAVAdapter& a) { a.EnableAudioVolumeIndication(true, -1); },
       "param.setObject key=che.audio.volume_indication "
       "value={\"interval\":0,\"smooth\":3,\"vad\":0} -> 0"},
      {[](CAgoraAVAdapter& a) { a.MuteLocalVideo(true); },
       "param.setParameters json={\"rtc.video.mute_me\":true,\"che.video.local.send\":false} "
       "-> 0"},
      {[](CAgoraAVAdapter& a) { a.EnableLoopbackRecording(true, "Mic \"1\"\\"); },
       "param.setParameters json={\"che.audio.loopback.deviceName\":\"Mic \\\"1\\\"\\\\\","
       "\"che.audio.loopback.recording\":true} -> 0"},
      // A text past 510 characters is cut there.
      {[&](CAgoraAVAdapter& a) { a.EnableLoopbackRecording(true, long_name.c_str()); },
       "param.setParameters json=" +
           ("{\"che.audio.loopback.deviceName\":\"" + long_name).substr(0, 510) + " -> 0"},
  };
  for (const Case& c : cases) {
    const size_t offset = RecordSize(record_);
    c.call(adapter_);
    EXPECT_EQ(CallsSince(offset), std::vector<std::string>{c.line});
  }
}

TEST_F(AgoraAVAdapterTest, VideoProfilesOutsideTheTableDoNothing) {
  size_t offset = RecordSize(record_);
  adapter_.SetVideoProfile(0, 0, 13);
  adapter_.SetVideoProfile(0, 0, -1);
  EXPECT_TRUE(CallsSince(offset).empty());
  adapter_.SetVideoProfile(0, 0, 8);
  adapter_.SetVideoProfile(0, 0, 11);
  EXPECT_EQ(CallsSince(offset),
            (std::vector<std::string>{
                "engine.setEncoderConfiguration width=848 height=480 frameRate=15 "
                "minFrameRate=-1 bitrate=1220 minBitrate=-1 -> 0",
                "engine.setEncoderConfiguration width=1280 height=720 frameRate=15 "
                "minFrameRate=-1 bitrate=1130 minBitrate=-1 -> 0"}));
}

TEST_F(AgoraAVAdapterTest, PushedFramesKeepEveryWord) {
  std::vector<uint8_t> i420(4 * 2 * 3 / 2, 0x40);
  NS_MediaAdapter::ExternalVideoFrame frame;
  frame.buffer = i420.data();
  frame.stride = 4;
  frame.height = 2;
  frame.rotation = 90;
  frame.timestamp = 0x1234;
  const size_t offset = RecordSize(record_);
  adapter_.PushVideoFrame(&frame);
  const std::vector<std::string> lines = CallsSince(offset);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("media.pushVideoFrame kind=1 format=1 stride=4 height=2 "
                           "crop=0,0,0,0 rotation=90 ts=4660 count=",
                           0),
            0u)
      << lines[0];
}

TEST_F(AgoraAVAdapterTest, LeavingAndDetaching) {
  adapter_.SetEventCallback(&events_, false);
  size_t offset = RecordSize(record_);
  adapter_.LeaveChannel(0, 0);
  adapter_.SetEventCallback(nullptr, false);
  EXPECT_EQ(CallsSince(offset),
            (std::vector<std::string>{
                "param.setObject key=che.audio.volume_indication "
                "value={\"interval\":0,\"smooth\":0,\"vad\":0} -> 0",
                "param.setParameters json={\"che.audio.loopback.recording\":false} -> 0",
                "engine.stopPreview -> 0",
                "engine.disableVideo -> 0",
                "engine.leaveChannel -> 0",
                "media.registerVideoFrameObserver observer=null -> 0",
                "media.registerAudioFrameObserver observer=null -> 0",
            }));
}

TEST_F(AgoraAVAdapterTest, AnEngineOutlivingItsAdapterReachesNoCallback) {
  // The helper never releases its engine, which keeps the handler and the
  // observers it was given after the adapter is gone.
  const std::wstring control =
      TempPath(L"share_media_control_" + std::to_wstring(GetCurrentProcessId()) + L".txt");
  DeleteFileW(control.c_str());
  SetEnvironmentVariableW(L"LUMORA_RTC_CONTROL", control.c_str());
  {
    CAgoraAVAdapter adapter;
    const bool initialized = adapter.Init("app-4", false);
    SetEnvironmentVariableW(L"LUMORA_RTC_CONTROL", nullptr);
    ASSERT_TRUE(initialized);
    adapter.SetEventCallback(&events_, false);
  }
  const size_t offset = RecordSize(record_);
  AppendLine(control, "error 17");
  AppendLine(control, "capture_frame 4 2");
  const std::vector<std::string> lines =
      WaitForRecordLine(record_, "observer.captureVideoFrame", offset);
  DeleteFileW(control.c_str());
  EXPECT_EQ(LinesStartingWith(lines, "event.error"),
            std::vector<std::string>{"event.error code=17 message=(null)"});
  const std::vector<std::string> frames = LinesStartingWith(lines, "observer.captureVideoFrame");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].substr(frames[0].size() - 5), " -> 1") << frames[0];
  EXPECT_EQ(events_.errors, 0);
  EXPECT_EQ(events_.video_frames, 0);
}

TEST(AgoraAVAdapterWithoutEngine, OperationsAnswerTheirDefaults) {
  CAgoraAVAdapter adapter;
  EXPECT_EQ(adapter.JoinChannel(1, 1, 1), -1);
  EXPECT_EQ(adapter.EnableAudio(false), -1);
  EXPECT_EQ(adapter.StartFileAsPlayout("x"), -1);
  EXPECT_EQ(adapter.GetMixingFileLengthMs(), 0);
  EXPECT_EQ(adapter.GetVideoDeviceCount(), -1);
  EXPECT_EQ(adapter.QueryAudioManagerState(nullptr), 1);
  EXPECT_FALSE(adapter.GetAdapterSwitch());
  EXPECT_TRUE(adapter.SetAdapterSwitch(false));
}

}  // namespace

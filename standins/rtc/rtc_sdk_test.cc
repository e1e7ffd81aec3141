// The RTC SDK stand-in driven as the screen-share helper drives it: linked by
// import (the factory by ordinal 2), events taken on the SDK's thread.
#include "file_text.h"
#include "rtc_sdk.h"
#include "temp_paths.h"
#include "text_convert.h"

#include <windows.h>

#include <gtest/gtest.h>


#include <chrono>
#include <condition_variable>
#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

using lumora_test::AppendLine;
using lumora_test::ReadWholeFile;
using lumora_test::TempPath;
using lumora_test::Utf8;

namespace {

using agora::rtc::UserId;

// What the SDK handed to the helper's side.
class HelperSide final : public agora::rtc::IRtcEngineEventHandler,
                         public agora::media::IVideoFrameObserver,
                         public agora::media::IAudioFrameObserver {
 public:
  void onWarning(int code, const char* message) override {
    Add("warning " + std::to_string(code) + " " + (message ? message : "null"));
  }
  void onError(int code, const char* message) override {
    Add("error " + std::to_string(code) + " " + (message ? message : "null"));
  }
  void onJoinChannelSuccess(const char* channel, UserId uid, int) override {
    Add(std::string("joined ") + channel + " " + std::to_string(uid));
  }
  void onLeaveChannel(const agora::rtc::LeaveStats&) override { Add("left"); }
  void onUserJoined(UserId uid, int) override { Add("user " + std::to_string(uid)); }
  void onEngineReady() override { Add("ready"); }

  bool onCaptureVideoFrame(agora::media::VideoFrame& frame) override {
    static_cast<uint8_t*>(frame.yBuffer)[0] = 0xAB;  // the helper writes its image here
    Add("capture " + Frame(frame));
    return true;
  }
  bool onRenderVideoFrame(UserId uid, agora::media::VideoFrame& frame) override {
    Add("render " + std::to_string(uid) + " " + Frame(frame));
    return false;
  }
  bool onRecordAudioFrame(agora::media::AudioFrame&) override { return true; }
  bool onPlaybackAudioFrame(agora::media::AudioFrame&) override { return true; }
  bool onMixedAudioFrame(agora::media::AudioFrame&) override { return true; }
  bool onPlaybackAudioFrameOfUser(UserId, agora::media::AudioFrame&) override { return true; }

  // The events so far, once there are `count` of them (ten seconds at most).
  std::vector<std::string> Wait(size_t count) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait_for(hold, std::chrono::seconds(10), [&] { return events_.size() >= count; });
    return events_;
  }
  bool AllOnOtherThreads() {
    std::lock_guard<std::mutex> hold(lock_);
    for (DWORD thread : threads_) {
      if (thread == GetCurrentThreadId()) return false;
    }
    return true;
  }

 private:
  static std::string Frame(const agora::media::VideoFrame& frame) {
    const uint8_t* u = static_cast<const uint8_t*>(frame.uBuffer);
    return std::to_string(frame.width) + "x" + std::to_string(frame.height) + " strides " +
           std::to_string(frame.yStride) + "," + std::to_string(frame.uStride) + "," +
           std::to_string(frame.vStride) + " u " + std::to_string(u[0]);
  }
  void Add(const std::string& event) {
    std::lock_guard<std::mutex> hold(lock_);
    events_.push_back(event);
    threads_.push_back(GetCurrentThreadId());
    changed_.notify_all();
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  std::vector<DWORD> threads_;
};

template <typename T>
T* Query(agora::rtc::IEngine* engine, int id) {
  void* out = nullptr;
  return engine->queryInterface(id, &out) == 0 ? static_cast<T*>(out) : nullptr;
}

class RtcSdkTest : public ::testing::Test {
 protected:
  // The first engine of the process sets the SDK log, as the helper does at
  // start-up; the record follows it for the whole test program.
  static void SetUpTestSuite() {
    record_path_ = TempPath(L"rtc_standin_record_" + std::to_wstring(GetCurrentProcessId()) +
                            L".txt");
    control_path_ = TempPath(L"rtc_standin_control.txt");
    SetEnvironmentVariableW(L"LUMORA_RTC_CONTROL", control_path_.c_str());
  }
  static void TearDownTestSuite() {
    DeleteFileW(record_path_.c_str());
    DeleteFileW(control_path_.c_str());
  }

  void SetUp() override {
    record_start_ = ReadWholeFile(record_path_).size();
    DeleteFileW(control_path_.c_str());  // each engine reads its control file from the start
    engine_ = createRtcEngine();
    ASSERT_TRUE(engine_);
    ASSERT_EQ(engine_->initialize({&helper_, app_id_, nullptr}), 0);
    media_ = Query<agora::media::IMediaEngine>(engine_, agora::rtc::kMediaEngineId);
    ASSERT_TRUE(media_);
    media_->registerVideoFrameObserver(&helper_);
    media_->registerAudioFrameObserver(&helper_);
    engine_->startService(1);
    auto* parameters = Query<agora::rtc::IRtcParameters>(engine_, agora::rtc::kParametersId);
    ASSERT_TRUE(parameters);
    agora::rtc::PathText converted;
    ASSERT_EQ(parameters->convertPath(Utf8(record_path_).c_str(), &converted), 0);
    parameters->setText("rtc.log_file", converted.text);
    parameters->release();
  }
  void TearDown() override {
    if (engine_) engine_->release(true);
  }

  // The record lines this test added, once `want` is among them.
  std::vector<std::string> RecordLines(const std::string& want = "") {
    for (int i = 0; i < 200; ++i) {
      const std::string text = ReadWholeFile(record_path_);
      if (text.size() >= record_start_ &&
          text.find(want, record_start_) != std::string::npos) {
        std::vector<std::string> lines;
        size_t begin = record_start_;
        for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
          lines.push_back(text.substr(begin, end - begin));
        }
        return lines;
      }
      Sleep(50);
    }
    ADD_FAILURE() << "no record line holding: " << want;
    return {};
  }

  static std::wstring record_path_;
  static std::wstring control_path_;
  size_t record_start_ = 0;
  char app_id_[17] = "0123456789abcdef";  // lives as long as the engine
  HelperSide helper_;
  agora::rtc::IEngine* engine_ = nullptr;
  agora::media::IMediaEngine* media_ = nullptr;
};

std::wstring RtcSdkTest::record_path_;
std::wstring RtcSdkTest::control_path_;

TEST_F(RtcSdkTest, FactoryIsOrdinalTwoAndTheRecordFollowsTheLogFile) {
  HMODULE sdk = GetModuleHandleW(L"agora_rtc_sdk.dll");
  ASSERT_TRUE(sdk);
  EXPECT_TRUE(GetProcAddress(sdk, MAKEINTRESOURCEA(2)));
  EXPECT_FALSE(GetProcAddress(sdk, "createRtcEngine"));  // by ordinal only

  // Lines from before "rtc.log_file" was set come first, in call order.
  const std::string log = Utf8(record_path_);
  const std::vector<std::string> want = {
      "factory.createRtcEngine engine=set",
      "engine.initialize appid=0123456789abcdef handler=set -> 0",
      "engine.queryInterface id=4 -> 0",
      "media.registerVideoFrameObserver observer=set -> 0",
      "media.registerAudioFrameObserver observer=set -> 0",
      "engine.startService mode=1 -> 0",
      "engine.queryInterface id=3 -> 0",
      "param.convertPath path=" + log + " -> 0",
      "param.setText key=rtc.log_file value=" + log + " -> 0",
      "param.release",
  };
  std::vector<std::string> lines = RecordLines("param.release");
  lines.erase(std::remove(lines.begin(), lines.end(), "event.engineReady"), lines.end());
  EXPECT_EQ(lines, want);
}

TEST_F(RtcSdkTest, JoinAndLeaveRaiseTheirEventsOnTheSdkThread) {
  EXPECT_EQ(engine_->setRole(1), 0);
  EXPECT_EQ(engine_->joinChannel(nullptr, "9007199254740993", nullptr, 4294967295u), 0);
  EXPECT_EQ(engine_->joinChannel(nullptr, nullptr, nullptr, 1), -2);
  EXPECT_EQ(engine_->leaveChannel(), 0);
  EXPECT_EQ(helper_.Wait(3), (std::vector<std::string>{
                                 "ready", "joined 9007199254740993 4294967295", "left"}));
  EXPECT_TRUE(helper_.AllOnOtherThreads());
  const std::vector<std::string> lines = RecordLines("event.leaveChannel");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "engine.joinChannel token=(null) channel=9007199254740993 info=(null) "
                      "uid=4294967295 appid=0123456789abcdef -> 0"),
            lines.end());
}

TEST_F(RtcSdkTest, ControlFileRaisesEventsInOrder) {
  helper_.Wait(1);  // ready
  for (const char* line : {"error 17 join failed", "error 18", "warning 8 slow network",
                           "user_joined 4294967295", "leave", "no_such_command 1",
                           "error notanumber"}) {
    ASSERT_TRUE(AppendLine(control_path_, line));
  }
  EXPECT_EQ(helper_.Wait(6), (std::vector<std::string>{"ready", "error 17 join failed",
                                                       "error 18 null", "warning 8 slow network",
                                                       "user 4294967295", "left"}));
  EXPECT_TRUE(helper_.AllOnOtherThreads());
  const std::vector<std::string> lines = RecordLines("line=error notanumber");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "event.error code=18 message=(null)"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "control.unknown line=no_such_command 1"),
            lines.end());
}

TEST_F(RtcSdkTest, PushedFramesAreCountedChecksummedAndDumped) {
  // A fresh engine reads the dump settings.
  engine_->release(true);
  const std::wstring dump_dir = TempPath(L"");
  SetEnvironmentVariableW(L"LUMORA_RTC_DUMP_DIR", dump_dir.substr(0, dump_dir.size() - 1).c_str());
  SetEnvironmentVariableW(L"LUMORA_RTC_DUMP_FRAMES", L"1,3");
  engine_ = createRtcEngine();
  SetEnvironmentVariableW(L"LUMORA_RTC_DUMP_DIR", nullptr);
  SetEnvironmentVariableW(L"LUMORA_RTC_DUMP_FRAMES", nullptr);
  media_ = Query<agora::media::IMediaEngine>(engine_, agora::rtc::kMediaEngineId);
  ASSERT_TRUE(media_);

  std::string even = "123456789abc";  // 6 x 1: Y 6 bytes, U and V 3 each
  std::string odd(17, '\0');          // 3 x 3: Y 9 bytes, U and V 2 x 2 each
  for (int i = 0; i < 17; ++i) odd[i] = static_cast<char>(i);
  agora::media::ExternalVideoFrame frame = {1, 1, &even[0], 6, 1, 0, 0, 0, 0, 0, 1234};
  ASSERT_EQ(media_->pushVideoFrame(&frame), 0);
  frame = {1, 1, &odd[0], 3, 3, 1, 2, 3, 4, 90, 5000000000LL};
  ASSERT_EQ(media_->pushVideoFrame(&frame), 0);
  frame.format = 2;  // not I420: refused, not counted
  EXPECT_EQ(media_->pushVideoFrame(&frame), -4);
  frame = {1, 1, nullptr, 6, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(media_->pushVideoFrame(&frame), -2);
  frame = {1, 1, &even[0], 6, 1, 0, 0, 0, 0, 0, 1334};
  ASSERT_EQ(media_->pushVideoFrame(&frame), 0);

  const std::vector<std::string> pushes = [&] {
    std::vector<std::string> found;
    for (const std::string& line : RecordLines("ts=1334")) {
      if (line.compare(0, 20, "media.pushVideoFrame") == 0) found.push_back(line);
    }
    return found;
  }();
  ASSERT_EQ(pushes.size(), 5u);
  EXPECT_EQ(pushes[0],
            "media.pushVideoFrame kind=1 format=1 stride=6 height=1 crop=0,0,0,0 rotation=0 "
            "ts=1234 count=1 crc=bdb0c0e4 total=bdb0c0e4 dumped=true -> 0");
  EXPECT_EQ(pushes[1],
            "media.pushVideoFrame kind=1 format=1 stride=3 height=3 crop=1,2,3,4 rotation=90 "
            "ts=5000000000 count=2 crc=2c183a19 total=f9851059 -> 0");
  EXPECT_EQ(pushes[4],
            "media.pushVideoFrame kind=1 format=1 stride=6 height=1 crop=0,0,0,0 rotation=0 "
            "ts=1334 count=3 crc=bdb0c0e4 total=88edd336 dumped=true -> 0");
  const std::wstring first = dump_dir + L"frame_1.i420", third = dump_dir + L"frame_3.i420";
  EXPECT_EQ(ReadWholeFile(first), even);
  EXPECT_EQ(ReadWholeFile(third), even);
  EXPECT_EQ(GetFileAttributesW((dump_dir + L"frame_2.i420").c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileW(first.c_str());
  DeleteFileW(third.c_str());
}

TEST_F(RtcSdkTest, ControlFileHandsFramesToTheVideoObserver) {
  helper_.Wait(1);  // ready
  const std::wstring dump = TempPath(L"rtc_standin_observer.i420");
  ASSERT_TRUE(AppendLine(control_path_, "capture_frame 8 4 " + Utf8(dump)));
  ASSERT_TRUE(AppendLine(control_path_, "render_frame 77 6 2"));
  EXPECT_EQ(helper_.Wait(3), (std::vector<std::string>{"ready", "capture 8x4 strides 8,4,4 u 128",
                                                       "render 77 6x2 strides 6,3,3 u 128"}));
  EXPECT_TRUE(helper_.AllOnOtherThreads());

  // What the observer wrote into the SDK's frame comes back in the dump.
  std::string want(8 * 4, '\x10');
  want[0] = '\xAB';
  want += std::string(2 * 4 * 2, '\x80');
  EXPECT_EQ(ReadWholeFile(dump), want);
  const std::vector<std::string> lines = RecordLines("observer.renderVideoFrame");
  const std::string render = "observer.renderVideoFrame uid=77 width=6 height=2 crc=";
  EXPECT_EQ(lines.back().compare(0, render.size(), render), 0) << lines.back();
  EXPECT_EQ(lines.back().substr(lines.back().size() - 4), "-> 0");
  DeleteFileW(dump.c_str());
}

}  // namespace

// The engine: records calls, owns the other interfaces, and raises events on
// its event thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "control_file.h"
#include "devices.h"
#include "event_thread.h"
#include "media_engine.h"
#include "parameters.h"
#include "record_line.h"
#include "rtc_sdk.h"

namespace rtc_standin {

class Engine final : public agora::rtc::IEngine {
 public:
  Engine();  // reads LUMORA_RTC_CONTROL
  ~Engine();

  int initialize(const agora::rtc::EngineContext& context) override;
  // Deletes the engine; not to be called from an event.
  void release(bool sync) override;
  int startService(int mode) override;
  int setRole(int role) override;
  int joinChannel(const char* token, const char* channel, const char* info,
                  agora::rtc::UserId uid) override;
  int leaveChannel() override;
  int queryInterface(int id, void** out) override;
  int callA() override;
  int enableVideo() override;
  int disableVideo() override;
  int setEncoderConfiguration(const agora::rtc::EncoderConfiguration& config) override;
  int setupLocalView(const agora::rtc::ViewSetup& view) override;
  int setupRemoteView(const agora::rtc::ViewSetup& view) override;
  int startPreview() override;
  int stopPreview() override;
  int enableAudio() override;
  int disableAudio() override;
  const char* getVersion(int* build) override;
  int callB() override;
  int callC() override;
  int callD(unsigned a, unsigned b) override;
  int callE(unsigned value) override;
  int setTranscoding(const agora::rtc::TranscodingRecord& transcoding) override;

  // Records the event line and, with a handler, calls it; on the calling thread.
  void Emit(RecordLine line, const std::function<void(agora::rtc::IRtcEngineEventHandler&)>& call);
  MediaEngine& media() { return media_; }

 private:
  // Runs the control file's new commands (event thread).
  void Poll();
  int Simple(const char* call);
  int View(const char* call, const agora::rtc::ViewSetup& view);

  std::mutex lock_;
  const char* app_id_ = nullptr;  // the caller's text, not a copy
  bool initialized_ = false;
  std::atomic<agora::rtc::IRtcEngineEventHandler*> handler_{nullptr};
  Parameters parameters_;
  MediaEngine media_;
  AudioDevices audio_devices_;
  VideoDevices video_devices_;
  ControlFile control_;
  std::unique_ptr<EventThread> events_;  // last: stops before the rest goes
};

}  // namespace rtc_standin

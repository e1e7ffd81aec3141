#include "engine.h"

#include "control_commands.h"
#include "file_output.h"

namespace rtc_standin {
namespace {

constexpr int kInvalid = -2;
constexpr int kNotInitialized = -7;
constexpr DWORD kJoinDelayMs = 20;
constexpr DWORD kLeaveDelayMs = 20;

}  // namespace

Engine::Engine()
    : control_(EnvVar(L"LUMORA_RTC_CONTROL")),
      events_(new EventThread([this] { Poll(); })) {}

Engine::~Engine() = default;

void Engine::Poll() {
  for (const std::string& command : control_.NewLines()) RunControlCommand(*this, command);
}

void Engine::Emit(RecordLine line,
                  const std::function<void(agora::rtc::IRtcEngineEventHandler&)>& call) {
  agora::rtc::IRtcEngineEventHandler* handler = handler_;
  if (!handler) line.Text("handler", nullptr);
  line.Write();
  if (handler) call(*handler);
}

int Engine::initialize(const agora::rtc::EngineContext& context) {
  RecordLine line("engine.initialize");
  line.Text("appid", context.appId).Pointer("handler", context.eventHandler);
  {
    std::lock_guard<std::mutex> hold(lock_);
    app_id_ = context.appId;
    initialized_ = true;
  }
  handler_ = context.eventHandler;
  events_->Post([this] {
    Emit(RecordLine("event.engineReady"), [](agora::rtc::IRtcEngineEventHandler& handler) {
      handler.onEngineReady();
    });
  });
  return line.Result(0);
}

void Engine::release(bool sync) {
  RecordLine("engine.release").Bool("sync", sync).Write();
  handler_ = nullptr;
  delete this;
}

int Engine::startService(int mode) {
  return RecordLine("engine.startService").Int("mode", mode).Result(0);
}

int Engine::setRole(int role) { return RecordLine("engine.setRole").Int("role", role).Result(0); }

int Engine::joinChannel(const char* token, const char* channel, const char* info,
                        agora::rtc::UserId uid) {
  RecordLine line("engine.joinChannel");
  line.Text("token", token).Text("channel", channel).Text("info", info).Int("uid", uid);
  std::lock_guard<std::mutex> hold(lock_);
  line.Text("appid", app_id_);  // read again through the caller's pointer
  if (!initialized_) return line.Result(kNotInitialized);
  if (!channel || !*channel) return line.Result(kInvalid);
  const std::string name = channel;
  events_->Post(
      [this, name, uid] {
        Emit(RecordLine("event.joinChannelSuccess").Text("channel", name.c_str()).Int("uid", uid),
             [&](agora::rtc::IRtcEngineEventHandler& handler) {
               handler.onJoinChannelSuccess(name.c_str(), uid, kJoinDelayMs);
             });
      },
      kJoinDelayMs);
  return line.Result(0);
}

int Engine::leaveChannel() {
  events_->Post(
      [this] {
        Emit(RecordLine("event.leaveChannel"), [](agora::rtc::IRtcEngineEventHandler& handler) {
          handler.onLeaveChannel(agora::rtc::LeaveStats());
        });
      },
      kLeaveDelayMs);
  return RecordLine("engine.leaveChannel").Result(0);
}

int Engine::queryInterface(int id, void** out) {
  RecordLine line("engine.queryInterface");
  line.Int("id", id);
  if (!out) return line.Result(kInvalid);
  switch (id) {
    case agora::rtc::kAudioDeviceManagerId:
      *out = static_cast<agora::rtc::IAudioDeviceManager*>(&audio_devices_);
      break;
    case agora::rtc::kVideoDeviceManagerId:
      *out = static_cast<agora::rtc::IVideoDeviceManager*>(&video_devices_);
      break;
    case agora::rtc::kParametersId:
      *out = static_cast<agora::rtc::IRtcParameters*>(&parameters_);
      break;
    case agora::rtc::kMediaEngineId:
      *out = static_cast<agora::media::IMediaEngine*>(&media_);
      break;
    default:
      *out = nullptr;
      return line.Result(kInvalid);
  }
  return line.Result(0);
}

int Engine::Simple(const char* call) { return RecordLine(call).Result(0); }

int Engine::callA() { return Simple("engine.callA"); }
int Engine::enableVideo() { return Simple("engine.enableVideo"); }
int Engine::disableVideo() { return Simple("engine.disableVideo"); }

int Engine::setEncoderConfiguration(const agora::rtc::EncoderConfiguration& config) {
  return RecordLine("engine.setEncoderConfiguration").Int("width", config.width)
      .Int("height", config.height).Int("frameRate", config.frameRate)
      .Int("minFrameRate", config.minFrameRate).Int("bitrate", config.bitrate)
      .Int("minBitrate", config.minBitrate).Result(0);
}

int Engine::View(const char* call, const agora::rtc::ViewSetup& view) {
  return RecordLine(call).Pointer("window", view.window).Int("mode", view.viewMode)
      .Text("channel", view.channel).Int("uid", view.uid).Result(0);
}

int Engine::setupLocalView(const agora::rtc::ViewSetup& view) {
  return View("engine.setupLocalView", view);
}
int Engine::setupRemoteView(const agora::rtc::ViewSetup& view) {
  return View("engine.setupRemoteView", view);
}
int Engine::startPreview() { return Simple("engine.startPreview"); }
int Engine::stopPreview() { return Simple("engine.stopPreview"); }
int Engine::enableAudio() { return Simple("engine.enableAudio"); }
int Engine::disableAudio() { return Simple("engine.disableAudio"); }

const char* Engine::getVersion(int* build) {
  if (build) *build = 1;
  RecordLine("engine.getVersion").Write();
  return "0.0.1-standin";
}

int Engine::callB() { return Simple("engine.callB"); }
int Engine::callC() { return Simple("engine.callC"); }

int Engine::callD(unsigned a, unsigned b) {
  return RecordLine("engine.callD").Int("a", a).Int("b", b).Result(0);
}

int Engine::callE(unsigned value) {
  return RecordLine("engine.callE").Int("value", value).Result(0);
}

int Engine::setTranscoding(const agora::rtc::TranscodingRecord& transcoding) {
  return RecordLine("engine.setTranscoding").Int("width", transcoding.width)
      .Int("height", transcoding.height).Int("bitrate", transcoding.bitrate)
      .Int("users", transcoding.userCount).Pointer("watermark", transcoding.watermark)
      .Result(0);
}

}  // namespace rtc_standin

// Engine life, channel, audio and video switches, frames and callbacks.
#include "agora_av_adapter.h"

#include <stdio.h>

#include "rtc_parameters.h"
#include "scoped_handle.h"
#include "video_profiles.h"

using NS_MediaAdapter::BoolText;
using NS_MediaAdapter::FormatJson;

namespace {
constexpr int kNoEngine = -1;
constexpr int kMediaEngineRole = 1;
constexpr DWORD kReadyWaitMs = 1000;
}  // namespace

CAgoraAVAdapter::CAgoraAVAdapter() : handler_(new CAGEngineEventHandler) {}

// Releases neither the engine nor the device objects (only Release does), so
// the engine may still raise events: the handler stays, calling its own empty
// callback.
CAgoraAVAdapter::~CAgoraAVAdapter() { handler_->SetCallback(nullptr); }

bool CAgoraAVAdapter::Init(const char* appId, bool waitReady) {
  if (engine_) return true;
  engine_ = createRtcEngine();
  if (!engine_) return false;

  lumora::ScopedHandle ready;
  if (waitReady) {
    ready.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE event = ready.get();
    handler_->SetReadyNotification([event] { SetEvent(event); });
  }
  // Our own copy: the caller's text may go, and the engine may keep the pointer.
  app_id_ = appId ? appId : "";
  engine_->initialize({handler_->EventHandler(), appId ? app_id_.c_str() : nullptr, nullptr});
  if (waitReady) {
    WaitForSingleObject(ready.get(), kReadyWaitMs);
    handler_->SetReadyNotification(nullptr);
  }

  void* media = nullptr;
  if (engine_->queryInterface(agora::rtc::kMediaEngineId, &media) == 0 && media) {
    media_engine_ = static_cast<agora::media::IMediaEngine*>(media);
  }
  RegisterObservers(true);
  engine_->startService(1);
  MakeDeviceObjects();
  // The media engine stays usable while the engine lives.
  if (media_engine_) media_engine_->release();
  return true;
}

void CAgoraAVAdapter::Release() {
  handler_->SetCallback(nullptr);
  if (!engine_) return;
  RegisterObservers(false);
  StopAllDeviceTests();
  ReleaseDeviceLists();
  ReleaseDeviceManagers();
  engine_->release(false);
  engine_ = nullptr;
  media_engine_ = nullptr;
}

void CAgoraAVAdapter::RegisterObservers(bool attach) {
  if (!engine_ || !media_engine_) return;
  media_engine_->registerVideoFrameObserver(attach ? handler_->VideoObserver() : nullptr);
  media_engine_->registerAudioFrameObserver(attach ? handler_->AudioObserver() : nullptr);
}

void CAgoraAVAdapter::GetVersion(std::string& version) {
  if (!engine_) return;
  const char* text = engine_->getVersion(nullptr);
  version = text ? text : "";
}

void CAgoraAVAdapter::SetEventCallback(NS_MediaAdapter::IAVEventCallback* callback,
                                       bool cameraOverride) {
  if (!callback) {
    handler_->SetCallback(nullptr);
    RegisterObservers(false);
    return;
  }
  if (cameraOverride && engine_) SetParameters("{\"che.video.local.camera_index\":1024}");
  RegisterObservers(true);
  handler_->SetCallback(callback);
}

int CAgoraAVAdapter::JoinChannel(int64_t channel, int64_t uid, int role) {
  switch_ = true;
  if (!engine_) return kNoEngine;
  engine_->setRole(role);
  EnableVideo(role == kMediaEngineRole);
  char name[32];
  _snprintf(name, sizeof(name) - 1, "%lld", static_cast<long long>(channel));
  name[sizeof(name) - 1] = '\0';
  return engine_->joinChannel(nullptr, name, nullptr, static_cast<agora::rtc::UserId>(uid));
}

void CAgoraAVAdapter::LeaveChannel(uint32_t, uint32_t) {
  EnableAudioVolumeIndication(false, 200);
  EnableLoopbackRecording(false, nullptr);
  StopPreview();
  EnableVideo(false);
  if (engine_) engine_->leaveChannel();
}

void CAgoraAVAdapter::EnableVideo(bool enable) {
  if (!engine_) return;
  if (enable) {
    engine_->enableVideo();
  } else {
    engine_->disableVideo();
  }
}

int CAgoraAVAdapter::EnableAudio(bool enable) {
  if (!engine_) return kNoEngine;
  return enable ? engine_->enableAudio() : engine_->disableAudio();
}

bool CAgoraAVAdapter::SetAdapterSwitch(bool value) {
  switch_ = !value;
  return switch_;
}

bool CAgoraAVAdapter::GetAdapterSwitch() { return !switch_; }

void CAgoraAVAdapter::SetupLocalVideo(int64_t uid, HWND window, bool force) {
  if (!engine_) return;
  handler_->SetOwnUid(static_cast<uint32_t>(uid));
  RegisterObservers(true);
  auto found = local_views_.find(uid);
  if (!force && found != local_views_.end() && found->second == window) return;
  local_views_[uid] = window;
  engine_->setupLocalView({window, 2, "", static_cast<agora::rtc::UserId>(uid), 0});
  Sleep(10);
}

void CAgoraAVAdapter::SetupRemoteVideo(int64_t uid, HWND window) {
  if (!engine_) return;
  auto found = remote_views_.find(uid);
  if (found != remote_views_.end() && found->second == window) return;
  remote_views_[uid] = window;
  engine_->setupRemoteView({window, 2, "", static_cast<agora::rtc::UserId>(uid), 0});
  Sleep(10);
}

void CAgoraAVAdapter::SetVideoProfile(uint32_t, uint32_t, int profile) {
  agora::rtc::EncoderConfiguration config;
  if (!engine_ || !NS_MediaAdapter::MakeEncoderConfiguration(profile, &config)) return;
  engine_->setEncoderConfiguration(config);
}

void CAgoraAVAdapter::StartPreview() {
  if (!engine_) return;
  SetTextParam("che.video.localViewMirrorSetting", "disableMirror");
  engine_->startPreview();
}

void CAgoraAVAdapter::StopPreview() {
  if (engine_) engine_->stopPreview();
}

void CAgoraAVAdapter::EnableCaptureMirror(bool mirror) { handler_->SetMirror(mirror); }

void CAgoraAVAdapter::EngineCallA() {
  if (engine_) engine_->callA();
}
void CAgoraAVAdapter::EngineCallB() {
  if (engine_) engine_->callB();
}
void CAgoraAVAdapter::EngineCallC() {
  if (engine_) engine_->callC();
}
void CAgoraAVAdapter::EngineCallD(uint32_t a, uint32_t b) {
  if (engine_) engine_->callD(a, b);
}
void CAgoraAVAdapter::EngineCallE(uint32_t value) {
  if (engine_) engine_->callE(value);
}

void CAgoraAVAdapter::EnableExternalVideoSource(bool enable) {
  if (media_engine_) media_engine_->setExternalVideoSource(enable, false);
}

void CAgoraAVAdapter::PushVideoFrame(const NS_MediaAdapter::ExternalVideoFrame* frame) {
  if (!media_engine_ || !frame) return;
  agora::media::ExternalVideoFrame copy;
  static_assert(sizeof(copy) == sizeof(*frame), "the SDK's twelve words");
  copy.kind = frame->kind;
  copy.format = frame->format;
  copy.buffer = frame->buffer;
  copy.stride = frame->stride;
  copy.height = frame->height;
  copy.cropLeft = frame->cropLeft;
  copy.cropTop = frame->cropTop;
  copy.cropRight = frame->cropRight;
  copy.cropBottom = frame->cropBottom;
  copy.rotation = frame->rotation;
  copy.timestamp = frame->timestamp;
  media_engine_->pushVideoFrame(&copy);
}

void CAgoraAVAdapter::PushAudioFrame(const NS_MediaAdapter::AVAudioFrame* frame) {
  if (!media_engine_ || !frame) return;
  agora::media::AudioFrame copy = {};
  copy.kind = 0;
  copy.samples = frame->samples;
  copy.bytesPerSample = frame->bytesPerSample;
  copy.channels = frame->channels;
  copy.sampleRate = frame->sampleRate;
  copy.buffer = frame->buffer;
  copy.timestamp = frame->timestamp;
  copy.syncType = frame->syncType;
  media_engine_->pushAudioFrame(&copy);
}

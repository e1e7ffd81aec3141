// Operations that go through the SDK's parameter interface.
#include <algorithm>

#include "agora_av_adapter.h"
#include "rtc_parameters.h"

using NS_MediaAdapter::BoolText;
using NS_MediaAdapter::FormatJson;
using NS_MediaAdapter::JsonEscape;
using NS_MediaAdapter::ScopedRtcParameters;

namespace {
constexpr int kNoEngine = -1;
constexpr int kPathNotConverted = -2;
constexpr int kNoParameters = -7;

std::string UidMute(int64_t uid, bool mute) {
  return FormatJson("{\"uid\":%u,\"mute\":%s}", static_cast<unsigned>(uid), BoolText(mute));
}
}  // namespace

int CAgoraAVAdapter::SetBoolParam(const char* key, bool value) {
  ScopedRtcParameters params(engine_);
  return params ? params->setBool(key, value) : kNoParameters;
}

int CAgoraAVAdapter::SetIntParam(const char* key, int value) {
  ScopedRtcParameters params(engine_);
  return params ? params->setInt(key, value) : kNoParameters;
}

int CAgoraAVAdapter::SetTextParam(const char* key, const char* value) {
  ScopedRtcParameters params(engine_);
  return params ? params->setText(key, value) : kNoParameters;
}

int CAgoraAVAdapter::SetObjectParam(const char* key, const std::string& json) {
  ScopedRtcParameters params(engine_);
  return params ? params->setObject(key, json.c_str()) : kNoParameters;
}

int CAgoraAVAdapter::SetParameters(const std::string& json) {
  ScopedRtcParameters params(engine_);
  return params ? params->setParameters(json.c_str()) : kNoParameters;
}

bool CAgoraAVAdapter::ConvertPath(const char* path, std::string* converted) {
  ScopedRtcParameters params(engine_);
  if (!params || !path) return false;
  agora::rtc::PathText out = {};
  if (params->convertPath(path, &out) != 0) return false;
  out.text[sizeof(out.text) - 1] = '\0';
  *converted = out.text;
  return true;
}

void CAgoraAVAdapter::SetLogFile(const char* path) {
  std::string text;
  if (!ConvertPath(path, &text)) text = path ? path : "";
  SetTextParam("rtc.log_file", text.c_str());
}

void CAgoraAVAdapter::SetDefaultMuteAllRemoteVideo(bool mute) {
  SetBoolParam("rtc.video.set_default_mute_peers", mute);
}

void CAgoraAVAdapter::SetDefaultMuteAllRemoteAudio(bool mute) {
  SetBoolParam("rtc.audio.set_default_mute_peers", mute);
}

void CAgoraAVAdapter::MuteAllRemoteVideo(bool mute) { SetBoolParam("rtc.video.mute_peers", mute); }

void CAgoraAVAdapter::MuteAllRemoteAudio(bool mute) { SetBoolParam("rtc.audio.mute_peers", mute); }

void CAgoraAVAdapter::MuteRemoteAudio(int64_t uid, bool mute) {
  SetObjectParam("rtc.audio.mute_peer", UidMute(uid, mute));
}

void CAgoraAVAdapter::MuteRemoteVideo(int64_t uid, bool mute) {
  SetObjectParam("rtc.video.mute_peer", UidMute(uid, mute));
}

void CAgoraAVAdapter::SetPlayoutSignalVolume(int volume) {
  SetIntParam("che.audio.playout.signal.volume", std::clamp(volume, 0, 400));
}

void CAgoraAVAdapter::MuteLocalAudio(bool mute) {
  SetParameters(FormatJson("{\"rtc.audio.mute_me\":%s,\"che.audio.mute_me\":%s}",
                           BoolText(mute), BoolText(mute)));
}

void CAgoraAVAdapter::EnableAudioVolumeIndication(bool enable, int interval) {
  const int used = enable ? std::max(interval, 0) : 0;
  SetObjectParam("che.audio.volume_indication",
                 FormatJson("{\"interval\":%d,\"smooth\":%d,\"vad\":%d}", used, enable ? 3 : 0, 0));
}

void CAgoraAVAdapter::EnableLocalVideo(bool enable) {
  const char* value = BoolText(enable);
  SetParameters(FormatJson("{\"rtc.video.capture\":%s,\"che.video.local.capture\":%s,"
                           "\"che.video.local.render\":%s,\"che.video.local.send\":%s}",
                           value, value, value, value));
}

void CAgoraAVAdapter::MuteLocalVideo(bool mute) {
  SetParameters(FormatJson("{\"rtc.video.mute_me\":%s,\"che.video.local.send\":%s}",
                           BoolText(mute), BoolText(!mute)));
}

int CAgoraAVAdapter::StartFileAsPlayout(const char* path) {
  if (!engine_) return kNoEngine;
  if (!ScopedRtcParameters(engine_)) return kNoParameters;
  std::string converted;
  if (!ConvertPath(path, &converted)) return kPathNotConverted;
  return SetObjectParam(
      "che.audio.start_file_as_playout",
      FormatJson("{\"filePath\":\"%s\",\"loopback\":%s,\"replace\":%s,\"cycle\":%d}",
                 JsonEscape(converted.c_str()).c_str(), "false", "false", 1));
}

void CAgoraAVAdapter::StopFileAsPlayout() { SetBoolParam("che.audio.stop_file_as_playout", true); }

void CAgoraAVAdapter::PauseFileAsPlayout() {
  SetBoolParam("che.audio.pause_file_as_playout", true);
}

void CAgoraAVAdapter::ResumeFileAsPlayout() {
  SetBoolParam("che.audio.pause_file_as_playout", false);
}

void CAgoraAVAdapter::SetFileAsPlayoutVolume(int volume) {
  if (SetIntParam("che.audio.set_file_as_playout_volume", volume) == 0) {
    SetIntParam("che.audio.set_file_as_playout_publish_volume", volume);
  }
}

namespace {
int GetIntOrStatus(agora::rtc::IEngine* engine, const char* key) {
  if (!engine) return 0;
  ScopedRtcParameters params(engine);
  if (!params) return kNoParameters;
  int value = 0;
  const int status = params->getInt(key, &value);
  return status == 0 ? value : status;
}
}  // namespace

int CAgoraAVAdapter::GetMixingFileLengthMs() {
  return GetIntOrStatus(engine_, "che.audio.get_mixing_file_length_ms");
}

int CAgoraAVAdapter::GetMixingFilePlayedMs() {
  return GetIntOrStatus(engine_, "che.audio.get_mixing_file_played_ms");
}

int CAgoraAVAdapter::SetMixingFilePosition(int ms) {
  if (!engine_) return kNoEngine;
  return SetIntParam("che.audio.mixing.file.position", ms);
}

void CAgoraAVAdapter::EnableExternalAudioSource(bool enable, int sampleRate, int channels) {
  if (enable) {
    SetParameters(FormatJson(
        "{\"che.audio.external_capture\":true,\"che.audio.external_capture.push\":true,"
        "\"che.audio.set_capture_raw_audio_format\":{\"sampleRate\":%d,\"channelCnt\":%d,"
        "\"mode\":%d}}",
        sampleRate, channels, 2));
  } else {
    SetParameters(
        "{\"che.audio.external_capture\":false,\"che.audio.external_capture.push\":false}");
  }
}

void CAgoraAVAdapter::SetRenderAudioFormat(int channels, int sampleRate, int samplesPerCall) {
  SetObjectParam("che.audio.set_render_raw_audio_format",
                 FormatJson("{\"sampleRate\":%d,\"channelCnt\":%d,\"mode\":%d,"
                            "\"samplesPerCall\":%d}",
                            sampleRate, channels, 2, samplesPerCall));
}

void CAgoraAVAdapter::EnableWebInterop(bool enable) {
  SetParameters(FormatJson("{\"rtc.video.web_h264_interop_enable\":%s,"
                           "\"che.video.web_h264_interop_enable\":%s}",
                           BoolText(enable), BoolText(enable)));
}

void CAgoraAVAdapter::EnableLoopbackRecording(bool enable, const char* deviceName) {
  if (deviceName) {
    SetParameters(FormatJson(
        "{\"che.audio.loopback.deviceName\":\"%s\",\"che.audio.loopback.recording\":%s}",
        JsonEscape(deviceName).c_str(), BoolText(enable)));
  } else {
    SetParameters(FormatJson("{\"che.audio.loopback.recording\":%s}", BoolText(enable)));
  }
}

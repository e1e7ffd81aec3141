#include "engine_event_handler.h"

#include <algorithm>
#include <cstring>
#include <vector>

using NS_MediaAdapter::AVAudioFrame;
using NS_MediaAdapter::AVVideoFrame;

namespace {

int64_t Widen(agora::rtc::UserId uid) { return static_cast<int64_t>(uid); }

void MirrorPlane(void* plane, int stride, int width, int height) {
  if (!plane || width < 2) return;
  uint8_t* row = static_cast<uint8_t*>(plane);
  for (int y = 0; y < height; ++y, row += stride) std::reverse(row, row + width);
}

AVAudioFrame ToAudioFrame(const agora::media::AudioFrame& frame) {
  AVAudioFrame copy = {};
  copy.samples = frame.samples;
  copy.bytesPerSample = frame.bytesPerSample;
  copy.channels = frame.channels;
  copy.sampleRate = frame.sampleRate;
  copy.buffer = frame.buffer;
  copy.timestamp = frame.timestamp;
  copy.syncType = frame.syncType;
  return copy;
}

}  // namespace

void CAGEngineEventHandler::SetCallback(NS_MediaAdapter::IAVEventCallback* callback) {
  callback_ = callback ? callback : &fallback_;
}

void CAGEngineEventHandler::SetReadyNotification(std::function<void()> notification) {
  std::lock_guard<std::mutex> hold(ready_lock_);
  ready_ = std::move(notification);
}

void CAGEngineEventHandler::onWarning(int code, const char* message) {
  callback_.load()->OnWarning(0, code, message);
}

void CAGEngineEventHandler::onError(int code, const char* message) {
  callback_.load()->OnError(0, code, message);
}

void CAGEngineEventHandler::onJoinChannelSuccess(const char* channel, agora::rtc::UserId uid,
                                                 int) {
  callback_.load()->OnJoinChannelSuccess(channel, Widen(uid));
}

void CAGEngineEventHandler::onRejoinChannelSuccess(const char* channel, agora::rtc::UserId uid,
                                                   int) {
  callback_.load()->OnRejoinChannelSuccess(channel, Widen(uid));
}

void CAGEngineEventHandler::onLeaveChannel(const agora::rtc::LeaveStats&) {
  callback_.load()->OnLeaveChannel(Widen(own_uid_));
  own_uid_ = 0;
}

void CAGEngineEventHandler::onUserJoined(agora::rtc::UserId uid, int) {
  callback_.load()->OnUserJoined(Widen(uid));
}

void CAGEngineEventHandler::onUserOffline(agora::rtc::UserId uid, int) {
  callback_.load()->OnUserOffline(Widen(uid));
}

void CAGEngineEventHandler::onEventC(int value) { callback_.load()->OnEventC(value); }
void CAGEngineEventHandler::onEventG() { callback_.load()->OnEventG(); }
void CAGEngineEventHandler::onEventH() { callback_.load()->OnEventH(); }

void CAGEngineEventHandler::onEventJ(agora::rtc::UserId uid, int a, int b, int c) {
  callback_.load()->OnEventJ(Widen(uid), a, b, c);
}

void CAGEngineEventHandler::onEventE(const agora::rtc::EventRecordE& record) {
  NS_MediaAdapter::AVEventRecordE copy = {};
  std::memcpy(&copy.word[0], &record.word[0], 3 * 4);
  // Seven 16-bit values from the fifteenth 16-bit position, then two zero bytes.
  std::memcpy(&copy.word[3], reinterpret_cast<const uint8_t*>(record.word) + 14 * 2, 7 * 2);
  copy.word[7] = record.word[12];
  std::memcpy(&copy.word[8], &record.word[14], 4 * 4);
  callback_.load()->OnEventE(&copy);
}

void CAGEngineEventHandler::onEventA(agora::rtc::UserId uid, int a, int b) {
  callback_.load()->OnEventA(Widen(uid), a, b);
}

void CAGEngineEventHandler::onEventK(const agora::rtc::EventRecordK& record) {
  callback_.load()->OnEventK(record.word[0], record.word[1]);
}

void CAGEngineEventHandler::onEventM(const agora::rtc::EventRecordM& record) {
  NS_MediaAdapter::AVEventRecordM copy = {};
  copy.uid = Widen(record.word[0]);
  std::memcpy(copy.value, &record.word[1], 5 * 4);
  copy.value[5] = record.word[8];
  callback_.load()->OnEventM(&copy);
}

void CAGEngineEventHandler::onEventL(const agora::rtc::EventRecordL& record) {
  NS_MediaAdapter::AVEventRecordL copy = {};
  copy.uid = Widen(record.word[0]);
  std::memcpy(copy.value, &record.word[1], 4 * 4);
  callback_.load()->OnEventL(&copy);
}

void CAGEngineEventHandler::onAudioVolumeIndication(const agora::rtc::SpeakerVolume* speakers,
                                                    unsigned count, int totalVolume) {
  if (count == 0 || !speakers) return;
  std::vector<NS_MediaAdapter::AVVolumeInfo> infos(count);
  for (unsigned i = 0; i < count; ++i) {
    const agora::rtc::UserId uid = speakers[i].uid ? speakers[i].uid : own_uid_.load();
    infos[i] = {Widen(uid), static_cast<int>(speakers[i].volume), totalVolume};
  }
  callback_.load()->OnAudioVolumeIndication(infos.data(), static_cast<int>(count), totalVolume);
}

void CAGEngineEventHandler::onEventF(int a, int b, int c) { callback_.load()->OnEventF(a, b, c); }

void CAGEngineEventHandler::onEventQ(agora::rtc::UserId uid, int value) {
  callback_.load()->OnEventQ(Widen(uid), value);
}

void CAGEngineEventHandler::onEventP(agora::rtc::UserId uid, int value) {
  callback_.load()->OnEventP(Widen(uid), value);
}

void CAGEngineEventHandler::onEventO(int a, int b, int c) { callback_.load()->OnEventO(a, b, c); }
void CAGEngineEventHandler::onEventN(int a, int b, int c) { callback_.load()->OnEventN(a, b, c); }

void CAGEngineEventHandler::onEngineReady() {
  std::lock_guard<std::mutex> hold(ready_lock_);
  if (ready_) ready_();
}

void CAGEngineEventHandler::onEventR(int a, int b) { callback_.load()->OnEventR(a, b); }
void CAGEngineEventHandler::onEventS(int value) { callback_.load()->OnEventS(value); }
void CAGEngineEventHandler::onEventI(int a, int b) { callback_.load()->OnEventI(a, b); }

void CAGEngineEventHandler::MirrorI420(agora::media::VideoFrame& frame) {
  MirrorPlane(frame.yBuffer, frame.yStride, frame.width, frame.height);
  MirrorPlane(frame.uBuffer, frame.uStride, frame.width / 2, frame.height / 2);
  MirrorPlane(frame.vBuffer, frame.vStride, frame.width / 2, frame.height / 2);
}

void CAGEngineEventHandler::DeliverVideo(int64_t uid, agora::media::VideoFrame& frame) {
  AVVideoFrame record = {};
  record.planes[0] = static_cast<uint8_t*>(frame.yBuffer);
  record.planes[1] = static_cast<uint8_t*>(frame.uBuffer);
  record.planes[2] = static_cast<uint8_t*>(frame.vBuffer);
  record.strides[0] = frame.yStride;
  record.strides[1] = frame.uStride;
  record.strides[2] = frame.vStride;
  record.width = frame.width;
  record.height = frame.height;
  record.format = 1;
  record.uid = uid;
  callback_.load()->OnVideoFrame(uid, &record);
}

bool CAGEngineEventHandler::onCaptureVideoFrame(agora::media::VideoFrame& frame) {
  if (mirror_) MirrorI420(frame);
  DeliverVideo(Widen(own_uid_), frame);
  return true;
}

bool CAGEngineEventHandler::onRenderVideoFrame(agora::rtc::UserId uid,
                                               agora::media::VideoFrame& frame) {
  DeliverVideo(Widen(uid), frame);
  return true;
}

bool CAGEngineEventHandler::onRecordAudioFrame(agora::media::AudioFrame& frame) {
  AVAudioFrame copy = ToAudioFrame(frame);
  callback_.load()->OnAudioFrameA(&copy);
  return true;
}

bool CAGEngineEventHandler::onPlaybackAudioFrame(agora::media::AudioFrame& frame) {
  AVAudioFrame copy = ToAudioFrame(frame);
  callback_.load()->OnAudioFrameB(&copy);
  return true;
}

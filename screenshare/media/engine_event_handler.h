// The SDK's event handler and frame observers in one object: turns every event
// it takes into a call of the helper's IAVEventCallback.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "av_event_callback.h"
#include "rtc_sdk.h"

class CAGEngineEventHandler : public agora::rtc::IRtcEngineEventHandler,
                              public agora::media::IVideoFrameObserver,
                              public agora::media::IAudioFrameObserver {
 public:
  CAGEngineEventHandler() = default;
  CAGEngineEventHandler(const CAGEngineEventHandler&) = delete;
  CAGEngineEventHandler& operator=(const CAGEngineEventHandler&) = delete;
  ~CAGEngineEventHandler() override = default;

  // Null makes the handler call its own empty callback again.
  void SetCallback(NS_MediaAdapter::IAVEventCallback* callback);
  NS_MediaAdapter::IAVEventCallback* GetCallback() const { return callback_; }
  // Called on the engine-ready event; empty to remove it.
  void SetReadyNotification(std::function<void()> notification);
  void SetMirror(bool mirror) { mirror_ = mirror; }
  void SetOwnUid(uint32_t uid) { own_uid_ = uid; }
  uint32_t GetOwnUid() const { return own_uid_; }

  agora::rtc::IRtcEngineEventHandler* EventHandler() { return this; }
  agora::media::IVideoFrameObserver* VideoObserver() { return this; }
  agora::media::IAudioFrameObserver* AudioObserver() { return this; }

  // agora::rtc::IRtcEngineEventHandler
  void onWarning(int code, const char* message) override;
  void onError(int code, const char* message) override;
  void onJoinChannelSuccess(const char* channel, agora::rtc::UserId uid, int elapsed) override;
  void onRejoinChannelSuccess(const char* channel, agora::rtc::UserId uid, int elapsed) override;
  void onLeaveChannel(const agora::rtc::LeaveStats& stats) override;
  void onUserJoined(agora::rtc::UserId uid, int elapsed) override;
  void onUserOffline(agora::rtc::UserId uid, int reason) override;
  void onEventC(int value) override;
  void onEventG() override;
  void onEventH() override;
  void onEventJ(agora::rtc::UserId uid, int a, int b, int c) override;
  void onEventE(const agora::rtc::EventRecordE& record) override;
  void onEventA(agora::rtc::UserId uid, int a, int b) override;
  void onEventK(const agora::rtc::EventRecordK& record) override;
  void onEventM(const agora::rtc::EventRecordM& record) override;
  void onEventL(const agora::rtc::EventRecordL& record) override;
  void onAudioVolumeIndication(const agora::rtc::SpeakerVolume* speakers, unsigned count,
                               int totalVolume) override;
  void onEventF(int a, int b, int c) override;
  void onEventQ(agora::rtc::UserId uid, int value) override;
  void onEventP(agora::rtc::UserId uid, int value) override;
  void onEventO(int a, int b, int c) override;
  void onEventN(int a, int b, int c) override;
  void onEngineReady() override;
  void onEventR(int a, int b) override;
  void onEventS(int value) override;
  void onEventI(int a, int b) override;

  // agora::media::IVideoFrameObserver
  bool onCaptureVideoFrame(agora::media::VideoFrame& frame) override;
  bool onRenderVideoFrame(agora::rtc::UserId uid, agora::media::VideoFrame& frame) override;

  // agora::media::IAudioFrameObserver
  bool onRecordAudioFrame(agora::media::AudioFrame& frame) override;
  bool onPlaybackAudioFrame(agora::media::AudioFrame& frame) override;
  bool onMixedAudioFrame(agora::media::AudioFrame& frame) override { return true; }
  bool onPlaybackAudioFrameOfUser(agora::rtc::UserId, agora::media::AudioFrame&) override {
    return true;
  }

  // Mirrors the three planes of an I420 frame horizontally in place.
  static void MirrorI420(agora::media::VideoFrame& frame);

 private:
  void DeliverVideo(int64_t uid, agora::media::VideoFrame& frame);

  NS_MediaAdapter::CMediaEvent fallback_;
  std::atomic<NS_MediaAdapter::IAVEventCallback*> callback_{&fallback_};
  std::mutex ready_lock_;  // the adapter removes the notification while the SDK may call it
  std::function<void()> ready_;
  std::atomic<bool> mirror_{false};
  std::atomic<uint32_t> own_uid_{0};
};

// The helper's abstraction of a real-time media engine.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "av_event_callback.h"

namespace NS_MediaAdapter {

// The frame record pushed to the engine: twelve 32-bit words on x86
// (the buffer pointer and the alignment of the time stamp grow it on x86_64).
struct ExternalVideoFrame {
  int kind = 1;
  int format = 1;  // I420
  void* buffer = nullptr;
  int stride = 0;  // pixels
  int height = 0;
  int cropLeft = 0;
  int cropTop = 0;
  int cropRight = 0;
  int cropBottom = 0;
  int rotation = 0;
  int64_t timestamp = 0;  // ms
};
static_assert(sizeof(ExternalVideoFrame) == (sizeof(void*) == 4 ? 48 : 56), "twelve words on x86");

// One participant's placement in a transcoded stream: 32 bytes.
struct TranscodingUserLayout {
  int64_t uid;
  int x;
  int y;
  int width;
  int height;
  int zOrder;
  int audioChannel;
};
static_assert(sizeof(TranscodingUserLayout) == 32, "32-byte entries");

struct LiveTranscodingConfig {
  int width = 360;
  int height = 640;
  int bitrate = 400;
  int frameRate = 15;
  uint32_t backgroundColor = 0;
  int extraValue = 0;
  int userCount = 0;
  const TranscodingUserLayout* users = nullptr;
  const char* watermarkUrl = nullptr;
  int audioSampleRate = 48000;
  int audioBitrate = 48;
  int audioChannels = 1;
};

class IAVInterface {
 public:
  virtual bool Init(const char* appId, bool waitReady) = 0;
  virtual void Release() = 0;
  virtual void GetVersion(std::string& version) = 0;
  virtual void SetEventCallback(IAVEventCallback* callback, bool cameraOverride) = 0;
  virtual int JoinChannel(int64_t channel, int64_t uid, int role) = 0;
  virtual void LeaveChannel(uint32_t, uint32_t) = 0;
  virtual void EnableVideo(bool enable) = 0;
  virtual int EnableAudio(bool enable) = 0;
  virtual void SetAudioManagerSetting(int value) = 0;
  virtual int GetAudioManagerSetting() = 0;
  virtual void SetPlayoutSignalVolume(int volume) = 0;
  virtual int GetAudioManagerReading() = 0;
  virtual int QueryAudioManagerState(int* state) = 0;
  virtual bool SetAdapterSwitch(bool value) = 0;
  virtual bool GetAdapterSwitch() = 0;
  virtual void Reserved1(uint32_t) {}
  virtual void MuteLocalAudio(bool mute) = 0;
  virtual void MuteRemoteAudio(int64_t uid, bool mute) = 0;
  virtual void MuteAllRemoteAudio(bool mute) = 0;
  virtual void MuteAllRemoteVideo(bool mute) = 0;
  virtual void SetDefaultMuteAllRemoteAudio(bool mute) = 0;
  virtual void SetDefaultMuteAllRemoteVideo(bool mute) = 0;
  virtual void EnableAudioVolumeIndication(bool enable, int interval) = 0;
  virtual void SetupLocalVideo(int64_t uid, HWND window, bool force) = 0;
  virtual void SetVideoProfile(uint32_t, uint32_t, int profile) = 0;
  virtual void SetupRemoteVideo(int64_t uid, HWND window) = 0;
  virtual void EnableLocalVideo(bool enable) = 0;
  virtual void MuteLocalVideo(bool mute) = 0;
  virtual void MuteRemoteVideo(int64_t uid, bool mute) = 0;
  virtual void StartPreview() = 0;
  virtual void StopPreview() = 0;
  virtual int StartFileAsPlayout(const char* path) = 0;
  virtual void StopFileAsPlayout() = 0;
  virtual void PauseFileAsPlayout() = 0;
  virtual void ResumeFileAsPlayout() = 0;
  virtual void SetFileAsPlayoutVolume(int volume) = 0;
  virtual int GetMixingFileLengthMs() = 0;
  virtual int GetMixingFilePlayedMs() = 0;
  virtual int SetMixingFilePosition(int ms) = 0;
  virtual int GetVideoDeviceCount() = 0;
  virtual void GetVideoDevice(int index, std::string& name, std::string& id) = 0;
  virtual void SetVideoDevice(const std::string& id) = 0;
  virtual void GetCurrentVideoDevice(std::string& id) = 0;
  virtual int GetCurrentVideoDeviceName(std::string& id, std::string& name) = 0;
  virtual int GetAudioDeviceCountA() = 0;
  virtual void GetAudioDeviceA(int index, std::string& name, std::string& id) = 0;
  virtual void SetAudioDeviceA(const std::string& id) = 0;
  virtual void GetCurrentAudioDeviceA(std::string& id) = 0;
  virtual void GetCurrentAudioDeviceInfoA(std::string& id, std::string& name) = 0;
  virtual int GetAudioDeviceCountB() = 0;
  virtual void GetAudioDeviceB(int index, std::string& name, std::string& id) = 0;
  virtual void SetAudioDeviceB(const std::string& id) = 0;
  virtual void GetCurrentAudioDeviceB(std::string& id) = 0;
  virtual void GetCurrentAudioDeviceInfoB(std::string& id, std::string& name) = 0;
  virtual void ReinitDevices() = 0;
  virtual void StopAllDeviceTests() = 0;
  virtual void RefreshVideoDevices() = 0;
  virtual void RefreshAudioDevices() = 0;
  virtual void StartAudioDeviceTest(const char* value) = 0;
  virtual void StopAudioDeviceTest() = 0;
  virtual void Reserved2(uint32_t) {}
  virtual void Reserved3() {}
  virtual void Reserved4(uint32_t) {}
  virtual void EngineCallA() = 0;
  virtual void StartAudioIndicationTest() = 0;
  virtual void StopAudioIndicationTest() = 0;
  virtual void Reserved5(uint32_t, uint32_t) {}
  virtual void Reserved6() {}
  virtual void StartVideoDeviceTest(HWND window) = 0;
  virtual void EnableCaptureMirror(bool mirror) = 0;
  virtual int StopVideoDeviceTest() = 0;
  virtual void EngineCallB() = 0;
  virtual void EngineCallC() = 0;
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void Reserved9(uint32_t, uint32_t) {}
  virtual void Reserved10(uint32_t) {}
  virtual void SetLogFile(const char* path) = 0;
  virtual void EngineCallD(uint32_t a, uint32_t b) = 0;
  virtual void EngineCallE(uint32_t value) = 0;
  virtual void SetLiveTranscodingConfig(const LiveTranscodingConfig* config) = 0;
  virtual void SetLiveTranscoding(const TranscodingUserLayout* users, uint32_t backgroundColor,
                                  int userCount, int width, int height, int extraValue,
                                  const char* watermarkUrl) = 0;
  virtual void EnableExternalVideoSource(bool enable) = 0;
  virtual void EnableExternalAudioSource(bool enable, int sampleRate, int channels) = 0;
  virtual void SetRenderAudioFormat(int channels, int sampleRate, int samplesPerCall) = 0;
  virtual void PushVideoFrame(const ExternalVideoFrame* frame) = 0;
  virtual void PushAudioFrame(const AVAudioFrame* frame) = 0;
  virtual void EnableWebInterop(bool enable) = 0;
  virtual void SetAudioDevicesMute(bool mute) = 0;
  virtual void EnableLoopbackRecording(bool enable, const char* deviceName) = 0;
  virtual ~IAVInterface() = default;
};

}  // namespace NS_MediaAdapter

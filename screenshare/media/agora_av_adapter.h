// IAVInterface over the RTC SDK ("agora_rtc_sdk.dll", engine factory at
// ordinal 2). No lock of its own: the SDK takes calls from any thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "av_interface.h"
#include "engine_event_handler.h"
#include "rtc_sdk.h"

class CAgoraAVAdapter : public NS_MediaAdapter::IAVInterface {
 public:
  CAgoraAVAdapter();
  ~CAgoraAVAdapter() override;
  CAgoraAVAdapter(const CAgoraAVAdapter&) = delete;
  CAgoraAVAdapter& operator=(const CAgoraAVAdapter&) = delete;

  bool Init(const char* appId, bool waitReady) override;
  void Release() override;
  void GetVersion(std::string& version) override;
  void SetEventCallback(NS_MediaAdapter::IAVEventCallback* callback,
                        bool cameraOverride) override;
  int JoinChannel(int64_t channel, int64_t uid, int role) override;
  void LeaveChannel(uint32_t, uint32_t) override;
  void EnableVideo(bool enable) override;
  int EnableAudio(bool enable) override;
  void SetAudioManagerSetting(int value) override;
  int GetAudioManagerSetting() override;
  void SetPlayoutSignalVolume(int volume) override;
  int GetAudioManagerReading() override;
  int QueryAudioManagerState(int* state) override;
  bool SetAdapterSwitch(bool value) override;
  bool GetAdapterSwitch() override;
  void MuteLocalAudio(bool mute) override;
  void MuteRemoteAudio(int64_t uid, bool mute) override;
  void MuteAllRemoteAudio(bool mute) override;
  void MuteAllRemoteVideo(bool mute) override;
  void SetDefaultMuteAllRemoteAudio(bool mute) override;
  void SetDefaultMuteAllRemoteVideo(bool mute) override;
  void EnableAudioVolumeIndication(bool enable, int interval) override;
  void SetupLocalVideo(int64_t uid, HWND window, bool force) override;
  void SetVideoProfile(uint32_t, uint32_t, int profile) override;
  void SetupRemoteVideo(int64_t uid, HWND window) override;
  void EnableLocalVideo(bool enable) override;
  void MuteLocalVideo(bool mute) override;
  void MuteRemoteVideo(int64_t uid, bool mute) override;
  void StartPreview() override;
  void StopPreview() override;
  int StartFileAsPlayout(const char* path) override;
  void StopFileAsPlayout() override;
  void PauseFileAsPlayout() override;
  void ResumeFileAsPlayout() override;
  void SetFileAsPlayoutVolume(int volume) override;
  int GetMixingFileLengthMs() override;
  int GetMixingFilePlayedMs() override;
  int SetMixingFilePosition(int ms) override;
  int GetVideoDeviceCount() override;
  void GetVideoDevice(int index, std::string& name, std::string& id) override;
  void SetVideoDevice(const std::string& id) override;
  void GetCurrentVideoDevice(std::string& id) override;
  int GetCurrentVideoDeviceName(std::string& id, std::string& name) override;
  int GetAudioDeviceCountA() override;
  void GetAudioDeviceA(int index, std::string& name, std::string& id) override;
  void SetAudioDeviceA(const std::string& id) override;
  void GetCurrentAudioDeviceA(std::string& id) override;
  void GetCurrentAudioDeviceInfoA(std::string& id, std::string& name) override;
  int GetAudioDeviceCountB() override;
  void GetAudioDeviceB(int index, std::string& name, std::string& id) override;
  void SetAudioDeviceB(const std::string& id) override;
  void GetCurrentAudioDeviceB(std::string& id) override;
  void GetCurrentAudioDeviceInfoB(std::string& id, std::string& name) override;
  void ReinitDevices() override;
  void StopAllDeviceTests() override;
  void RefreshVideoDevices() override;
  void RefreshAudioDevices() override;
  void StartAudioDeviceTest(const char* value) override;
  void StopAudioDeviceTest() override;
  void EngineCallA() override;
  void StartAudioIndicationTest() override;
  void StopAudioIndicationTest() override;
  void StartVideoDeviceTest(HWND window) override;
  void EnableCaptureMirror(bool mirror) override;
  int StopVideoDeviceTest() override;
  void EngineCallB() override;
  void EngineCallC() override;
  void SetLogFile(const char* path) override;
  void EngineCallD(uint32_t a, uint32_t b) override;
  void EngineCallE(uint32_t value) override;
  void SetLiveTranscodingConfig(const NS_MediaAdapter::LiveTranscodingConfig* config) override;
  void SetLiveTranscoding(const NS_MediaAdapter::TranscodingUserLayout* users,
                          uint32_t backgroundColor, int userCount, int width, int height,
                          int extraValue, const char* watermarkUrl) override;
  void EnableExternalVideoSource(bool enable) override;
  void EnableExternalAudioSource(bool enable, int sampleRate, int channels) override;
  void SetRenderAudioFormat(int channels, int sampleRate, int samplesPerCall) override;
  void PushVideoFrame(const NS_MediaAdapter::ExternalVideoFrame* frame) override;
  void PushAudioFrame(const NS_MediaAdapter::AVAudioFrame* frame) override;
  void EnableWebInterop(bool enable) override;
  void SetAudioDevicesMute(bool mute) override;
  void EnableLoopbackRecording(bool enable, const char* deviceName) override;

 private:
  using DeviceList = agora::rtc::IDeviceList;

  // Parameter operations: nothing (or `fallback`) without the interface.
  int SetBoolParam(const char* key, bool value);
  int SetIntParam(const char* key, int value);
  int SetTextParam(const char* key, const char* value);
  int SetObjectParam(const char* key, const std::string& json);
  int SetParameters(const std::string& json);
  // Converts a path through the SDK; false when that fails.
  bool ConvertPath(const char* path, std::string* converted);

  void RegisterObservers(bool attach);
  void MakeDeviceObjects();
  void ReleaseDeviceLists();
  void ReleaseDeviceManagers();
  DeviceList* AudioListA();
  DeviceList* AudioListB();
  DeviceList* VideoList();
  static void ReleaseList(DeviceList*& list);
  static std::string DeviceText(const char* buffer);
  static int CountOf(DeviceList* list) { return list ? list->count() : -1; }
  static void GetDevice(DeviceList* list, int index, std::string& name, std::string& id);

  void ApplyTranscoding(const NS_MediaAdapter::LiveTranscodingConfig& config);

  agora::rtc::IAudioDeviceManager* audio_manager_ = nullptr;
  DeviceList* audio_list_a_ = nullptr;
  DeviceList* audio_list_b_ = nullptr;
  agora::rtc::IVideoDeviceManager* video_manager_ = nullptr;
  DeviceList* video_list_ = nullptr;
  std::string app_id_;  // handed to the engine, which need not copy it
  agora::rtc::IEngine* engine_ = nullptr;
  agora::media::IMediaEngine* media_engine_ = nullptr;
  // Never freed: an engine holds it for as long as the engine lives.
  CAGEngineEventHandler* const handler_;
  std::map<int64_t, HWND> local_views_;
  std::map<int64_t, HWND> remote_views_;
  bool switch_ = true;
};

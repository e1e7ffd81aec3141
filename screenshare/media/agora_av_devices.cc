// Device managers and device lists.
#include <cstring>

#include "agora_av_adapter.h"
#include "rtc_parameters.h"

namespace {
using Text = char[agora::rtc::kDeviceTextSize];
}  // namespace

std::string CAgoraAVAdapter::DeviceText(const char* buffer) {
  return std::string(buffer, strnlen(buffer, agora::rtc::kDeviceTextSize));
}

void CAgoraAVAdapter::ReleaseList(DeviceList*& list) {
  if (list) list->release();
  list = nullptr;
}

void CAgoraAVAdapter::ReleaseDeviceLists() {
  ReleaseList(audio_list_a_);
  ReleaseList(audio_list_b_);
  ReleaseList(video_list_);
}

void CAgoraAVAdapter::ReleaseDeviceManagers() {
  if (audio_manager_) audio_manager_->release();
  if (video_manager_) video_manager_->release();
  audio_manager_ = nullptr;
  video_manager_ = nullptr;
}

void CAgoraAVAdapter::MakeDeviceObjects() {
  ReleaseDeviceLists();
  void* out = nullptr;
  if (!video_manager_ && engine_->queryInterface(agora::rtc::kVideoDeviceManagerId, &out) == 0) {
    video_manager_ = static_cast<agora::rtc::IVideoDeviceManager*>(out);
  }
  out = nullptr;
  if (!audio_manager_ && engine_->queryInterface(agora::rtc::kAudioDeviceManagerId, &out) == 0) {
    audio_manager_ = static_cast<agora::rtc::IAudioDeviceManager*>(out);
  }
}

agora::rtc::IDeviceList* CAgoraAVAdapter::AudioListA() {
  if (!audio_list_a_ && audio_manager_) audio_list_a_ = audio_manager_->enumerateListA();
  return audio_list_a_;
}

agora::rtc::IDeviceList* CAgoraAVAdapter::AudioListB() {
  if (!audio_list_b_ && audio_manager_) audio_list_b_ = audio_manager_->enumerateListB();
  return audio_list_b_;
}

agora::rtc::IDeviceList* CAgoraAVAdapter::VideoList() {
  if (!video_list_ && video_manager_) video_list_ = video_manager_->enumerateDevices();
  return video_list_;
}

void CAgoraAVAdapter::GetDevice(DeviceList* list, int index, std::string& name,
                                std::string& id) {
  if (!list || index < 0 || index >= list->count()) return;
  Text name_text = {}, id_text = {};
  list->getDevice(index, name_text, id_text);
  name = DeviceText(name_text);
  id = DeviceText(id_text);
}

void CAgoraAVAdapter::SetAudioManagerSetting(int value) {
  if (audio_manager_) audio_manager_->setSetting(value);
}

int CAgoraAVAdapter::GetAudioManagerSetting() {
  int value = -1;
  if (audio_manager_) audio_manager_->getSetting(&value);
  return value;
}

int CAgoraAVAdapter::GetAudioManagerReading() {
  int value = 0;
  if (audio_manager_) audio_manager_->getReading(&value);
  return value;
}

int CAgoraAVAdapter::QueryAudioManagerState(int* state) {
  return audio_manager_ ? audio_manager_->queryState(state) : 1;
}

int CAgoraAVAdapter::GetVideoDeviceCount() { return CountOf(VideoList()); }

void CAgoraAVAdapter::GetVideoDevice(int index, std::string& name, std::string& id) {
  GetDevice(VideoList(), index, name, id);
}

void CAgoraAVAdapter::SetVideoDevice(const std::string& id) {
  if (video_manager_) video_manager_->setDevice(id.c_str());
}

void CAgoraAVAdapter::GetCurrentVideoDevice(std::string& id) {
  if (!video_manager_) return;
  Text text = {};
  video_manager_->getDevice(text);
  id = DeviceText(text);
}

int CAgoraAVAdapter::GetCurrentVideoDeviceName(std::string& id, std::string& name) {
  GetCurrentVideoDevice(id);
  const int count = GetVideoDeviceCount();
  if (count <= 0) return count;
  for (int i = 0; i < count; ++i) {
    std::string device_name, device_id;
    GetVideoDevice(i, device_name, device_id);
    if (device_id == id) {
      name = device_name;
      break;
    }
  }
  return 0;
}

int CAgoraAVAdapter::GetAudioDeviceCountA() { return CountOf(AudioListA()); }
int CAgoraAVAdapter::GetAudioDeviceCountB() { return CountOf(AudioListB()); }

void CAgoraAVAdapter::GetAudioDeviceA(int index, std::string& name, std::string& id) {
  GetDevice(AudioListA(), index, name, id);
}
void CAgoraAVAdapter::GetAudioDeviceB(int index, std::string& name, std::string& id) {
  GetDevice(AudioListB(), index, name, id);
}

void CAgoraAVAdapter::SetAudioDeviceA(const std::string& id) {
  if (DeviceList* list = AudioListA()) list->setDevice(id.c_str());
}
void CAgoraAVAdapter::SetAudioDeviceB(const std::string& id) {
  if (DeviceList* list = AudioListB()) list->setDevice(id.c_str());
}

namespace {
using CurrentDevice = int (agora::rtc::IAudioDeviceManager::*)(char*);
using CurrentDeviceInfo = int (agora::rtc::IAudioDeviceManager::*)(char*, char*);

void ReadCurrentDevice(agora::rtc::IAudioDeviceManager* manager, CurrentDevice read,
                       std::string& id) {
  if (!manager) return;
  Text text = {};
  (manager->*read)(text);
  id.assign(text, strnlen(text, sizeof(text)));
}

void ReadCurrentDeviceInfo(agora::rtc::IAudioDeviceManager* manager, CurrentDeviceInfo read,
                           std::string& id, std::string& name) {
  if (!manager) return;
  Text id_text = {}, name_text = {};
  (manager->*read)(id_text, name_text);
  id.assign(id_text, strnlen(id_text, sizeof(id_text)));
  name.assign(name_text, strnlen(name_text, sizeof(name_text)));
}
}  // namespace

void CAgoraAVAdapter::GetCurrentAudioDeviceA(std::string& id) {
  ReadCurrentDevice(audio_manager_, &agora::rtc::IAudioDeviceManager::getCurrentDeviceA, id);
}

void CAgoraAVAdapter::GetCurrentAudioDeviceB(std::string& id) {
  ReadCurrentDevice(audio_manager_, &agora::rtc::IAudioDeviceManager::getCurrentDeviceB, id);
}

void CAgoraAVAdapter::GetCurrentAudioDeviceInfoA(std::string& id, std::string& name) {
  ReadCurrentDeviceInfo(audio_manager_, &agora::rtc::IAudioDeviceManager::getCurrentDeviceAInfo,
                        id, name);
}

void CAgoraAVAdapter::GetCurrentAudioDeviceInfoB(std::string& id, std::string& name) {
  ReadCurrentDeviceInfo(audio_manager_, &agora::rtc::IAudioDeviceManager::getCurrentDeviceBInfo,
                        id, name);
}

void CAgoraAVAdapter::ReinitDevices() {
  if (!engine_) return;
  engine_->startService(1);
  MakeDeviceObjects();
  engine_->callB();
}

void CAgoraAVAdapter::StopAllDeviceTests() {
  StopAudioIndicationTest();
  StopAudioDeviceTest();
  StopVideoDeviceTest();
}

void CAgoraAVAdapter::RefreshVideoDevices() {
  ReleaseList(video_list_);
  VideoList();
}

void CAgoraAVAdapter::RefreshAudioDevices() {
  ReleaseList(audio_list_a_);
  ReleaseList(audio_list_b_);
  AudioListA();
  AudioListB();
}

void CAgoraAVAdapter::StartAudioDeviceTest(const char* value) {
  if (audio_manager_) audio_manager_->startDeviceTest(value);
}

void CAgoraAVAdapter::StopAudioDeviceTest() {
  if (audio_manager_) audio_manager_->stopDeviceTest();
}

void CAgoraAVAdapter::StartAudioIndicationTest() {
  if (!audio_manager_) return;
  SetObjectParam("che.audio.volume_indication",
                 NS_MediaAdapter::FormatJson("{\"interval\":%d,\"smooth\":%d,\"vad\":%d}", 200,
                                             10, 0));
  audio_manager_->startIndicationTest(200);
}

void CAgoraAVAdapter::StopAudioIndicationTest() {
  if (audio_manager_) audio_manager_->stopIndicationTest();
}

void CAgoraAVAdapter::StartVideoDeviceTest(HWND window) {
  EnableLocalVideo(true);
  if (!video_manager_) return;
  SetTextParam("che.video.localViewMirrorSetting", "disableMirror");
  video_manager_->startDeviceTest(window);
}

int CAgoraAVAdapter::StopVideoDeviceTest() {
  EnableLocalVideo(false);
  return video_manager_ ? video_manager_->stopDeviceTest() : -1;
}

void CAgoraAVAdapter::SetAudioDevicesMute(bool mute) {
  DeviceList* a = AudioListA();
  DeviceList* b = AudioListB();
  if (!a || !b) return;
  a->setMuted(mute);
  b->setMuted(mute);
}

// Device managers and lists: one made-up device per list; every call recorded.
#pragma once

#include <atomic>
#include <string>

#include "rtc_sdk.h"

namespace rtc_standin {

class DeviceList final : public agora::rtc::IDeviceList {
 public:
  // `name`: the list's record name and the stem of its device's id.
  explicit DeviceList(std::string name) : name_(std::move(name)) {}

  int count() override;
  int getDevice(int index, char* name, char* id) override;
  int setDevice(const char* id) override;
  int setMuted(bool muted) override;
  void release() override;

  std::string device_id() const { return name_ + "-0"; }

 private:
  std::string name_;
};

class AudioDevices final : public agora::rtc::IAudioDeviceManager {
 public:
  agora::rtc::IDeviceList* enumerateListA() override;
  agora::rtc::IDeviceList* enumerateListB() override;
  int startDeviceTest(const char* value) override;
  int stopDeviceTest() override;
  int getReading(int* value) override;
  int setSetting(int value) override;
  int getSetting(int* value) override;
  int queryState(int* state) override;
  int startIndicationTest(int interval) override;
  int stopIndicationTest() override;
  int getCurrentDeviceA(char* id) override;
  int getCurrentDeviceAInfo(char* id, char* name) override;
  int getCurrentDeviceB(char* id) override;
  int getCurrentDeviceBInfo(char* id, char* name) override;
  void release() override;

 private:
  DeviceList list_a_{"audioListA"};
  DeviceList list_b_{"audioListB"};
  std::atomic<int> setting_{0};
};

class VideoDevices final : public agora::rtc::IVideoDeviceManager {
 public:
  agora::rtc::IDeviceList* enumerateDevices() override;
  int startDeviceTest(void* window) override;
  int stopDeviceTest() override;
  int setDevice(const char* id) override;
  int getDevice(char* id) override;
  void release() override;

 private:
  DeviceList list_{"videoList"};
};

}  // namespace rtc_standin

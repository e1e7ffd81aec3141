#include "devices.h"

#include <string.h>

#include "record_line.h"

namespace rtc_standin {
namespace {

constexpr int kInvalid = -2;

// Copies a text into a device text buffer of kDeviceTextSize bytes.
void Fill(char* buffer, const std::string& text) {
  const size_t n = text.size() < agora::rtc::kDeviceTextSize - 1
                       ? text.size()
                       : agora::rtc::kDeviceTextSize - 1;
  memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

int CurrentDevice(const char* call, const DeviceList& list, char* id, char* name) {
  RecordLine line(call);
  if (!id) return line.Result(kInvalid);
  Fill(id, list.device_id());
  if (name) Fill(name, "Stand-in " + list.device_id());
  return line.Text("id", id).Result(0);
}

}  // namespace

int DeviceList::count() { return RecordLine((name_ + ".count").c_str()).Result(1); }

int DeviceList::getDevice(int index, char* name, char* id) {
  RecordLine line((name_ + ".getDevice").c_str());
  line.Int("index", index);
  if (index != 0 || !name || !id) return line.Result(kInvalid);
  Fill(id, device_id());
  Fill(name, "Stand-in " + device_id());
  return line.Result(0);
}

int DeviceList::setDevice(const char* id) {
  return RecordLine((name_ + ".setDevice").c_str()).Text("id", id).Result(id ? 0 : kInvalid);
}

int DeviceList::setMuted(bool muted) {
  return RecordLine((name_ + ".setMuted").c_str()).Bool("muted", muted).Result(0);
}

void DeviceList::release() { RecordLine((name_ + ".release").c_str()).Write(); }

agora::rtc::IDeviceList* AudioDevices::enumerateListA() {
  RecordLine("audioDevices.enumerateListA").Write();
  return &list_a_;
}

agora::rtc::IDeviceList* AudioDevices::enumerateListB() {
  RecordLine("audioDevices.enumerateListB").Write();
  return &list_b_;
}

int AudioDevices::startDeviceTest(const char* value) {
  return RecordLine("audioDevices.startDeviceTest").Text("value", value).Result(0);
}

int AudioDevices::stopDeviceTest() { return RecordLine("audioDevices.stopDeviceTest").Result(0); }

int AudioDevices::getReading(int* value) {
  if (value) *value = 0;
  return RecordLine("audioDevices.getReading").Result(value ? 0 : kInvalid);
}

int AudioDevices::setSetting(int value) {
  setting_ = value;
  return RecordLine("audioDevices.setSetting").Int("value", value).Result(0);
}

int AudioDevices::getSetting(int* value) {
  if (value) *value = setting_;
  return RecordLine("audioDevices.getSetting").Result(value ? 0 : kInvalid);
}

int AudioDevices::queryState(int* state) {
  if (state) *state = 0;
  return RecordLine("audioDevices.queryState").Result(state ? 0 : kInvalid);
}

int AudioDevices::startIndicationTest(int interval) {
  return RecordLine("audioDevices.startIndicationTest").Int("interval", interval).Result(0);
}

int AudioDevices::stopIndicationTest() {
  return RecordLine("audioDevices.stopIndicationTest").Result(0);
}

int AudioDevices::getCurrentDeviceA(char* id) {
  return CurrentDevice("audioDevices.getCurrentDeviceA", list_a_, id, nullptr);
}

int AudioDevices::getCurrentDeviceAInfo(char* id, char* name) {
  return CurrentDevice("audioDevices.getCurrentDeviceAInfo", list_a_, id, name);
}

int AudioDevices::getCurrentDeviceB(char* id) {
  return CurrentDevice("audioDevices.getCurrentDeviceB", list_b_, id, nullptr);
}

int AudioDevices::getCurrentDeviceBInfo(char* id, char* name) {
  return CurrentDevice("audioDevices.getCurrentDeviceBInfo", list_b_, id, name);
}

void AudioDevices::release() { RecordLine("audioDevices.release").Write(); }

agora::rtc::IDeviceList* VideoDevices::enumerateDevices() {
  RecordLine("videoDevices.enumerateDevices").Write();
  return &list_;
}

int VideoDevices::startDeviceTest(void* window) {
  return RecordLine("videoDevices.startDeviceTest").Pointer("window", window).Result(0);
}

int VideoDevices::stopDeviceTest() { return RecordLine("videoDevices.stopDeviceTest").Result(0); }

int VideoDevices::setDevice(const char* id) {
  return RecordLine("videoDevices.setDevice").Text("id", id).Result(id ? 0 : kInvalid);
}

int VideoDevices::getDevice(char* id) {
  return CurrentDevice("videoDevices.getDevice", list_, id, nullptr);
}

void VideoDevices::release() { RecordLine("videoDevices.release").Write(); }

}  // namespace rtc_standin

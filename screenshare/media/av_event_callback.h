// The helper's own view of the media engine's events and frames, and its
// do-nothing implementation.
#pragma once

#include <cstdint>

namespace NS_MediaAdapter {

// A video frame handed over by the engine; writing through the planes writes
// into the engine's frame.
struct AVVideoFrame {
  uint8_t* planes[8];  // Y, U, V, then null
  int strides[3];      // bytes
  int width;
  int height;
  int reserved[2];
  int format;  // 1: I420
  int64_t uid;
};

struct AVAudioFrame {
  int samples;
  int bytesPerSample;
  int channels;
  int sampleRate;
  void* buffer;
  int reserved1;
  int64_t timestamp;
  int syncType;
  int reserved2;
};

struct AVVolumeInfo {
  int64_t uid;
  int volume;
  int totalVolume;
};

struct AVEventRecordE {
  uint32_t word[12];
};

struct AVEventRecordL {
  int64_t uid;
  uint32_t value[4];
};

struct AVEventRecordM {
  int64_t uid;
  uint32_t value[6];
};

class IAVEventCallback {
 public:
  virtual void OnJoinChannelSuccess(const char* channel, int64_t uid) = 0;
  virtual void OnLeaveChannel(int64_t uid) = 0;
  virtual void OnUserOffline(int64_t uid) = 0;
  virtual void OnRejoinChannelSuccess(const char* channel, int64_t uid) = 0;
  virtual void OnUserJoined(int64_t uid) = 0;
  virtual void OnAudioVolumeIndication(const AVVolumeInfo* speakers, int count,
                                       int totalVolume) = 0;
  virtual void OnEventA(int64_t uid, int a, int b) = 0;
  virtual void OnEventB(uint32_t value) = 0;
  virtual void OnEventC(uint32_t value) = 0;
  virtual void OnEventD(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                        uint32_t g, uint32_t h) = 0;
  virtual void OnEventE(const AVEventRecordE* record) = 0;
  virtual void OnEventF(uint32_t a, uint32_t b, uint32_t c) = 0;
  virtual void OnEventG() = 0;
  virtual void OnEventH() = 0;
  virtual void OnEventI(uint32_t a, uint32_t b) = 0;
  virtual void OnEventJ(int64_t uid, int a, int b, int c) = 0;
  virtual void OnEventK(int a, int b) = 0;
  virtual void OnEventL(const AVEventRecordL* record) = 0;
  virtual void OnEventM(const AVEventRecordM* record) = 0;
  virtual void OnEventN(uint32_t a, uint32_t b, uint32_t c) = 0;
  virtual void OnEventO(uint32_t a, uint32_t b, uint32_t c) = 0;
  virtual void OnEventP(int64_t uid, int value) = 0;
  virtual void OnEventQ(int64_t uid, int value) = 0;
  virtual void OnError(uint32_t reserved, int code, const char* message) = 0;
  virtual void OnWarning(uint32_t reserved, int code, const char* message) = 0;
  virtual bool OnVideoFrame(int64_t uid, AVVideoFrame* frame) = 0;
  virtual bool OnAudioFrameA(AVAudioFrame* frame) = 0;
  virtual bool OnAudioFrameB(AVAudioFrame* frame) = 0;
  virtual void OnEventR(uint32_t a, uint32_t b) = 0;
  virtual void OnEventS(uint32_t value) = 0;

 protected:
  ~IAVEventCallback() = default;
};

// Ignores every event; the frame operations answer true.
class CMediaEvent : public IAVEventCallback {
 public:
  virtual ~CMediaEvent() = default;

  void OnJoinChannelSuccess(const char*, int64_t) override {}
  void OnLeaveChannel(int64_t) override {}
  void OnUserOffline(int64_t) override {}
  void OnRejoinChannelSuccess(const char*, int64_t) override {}
  void OnUserJoined(int64_t) override {}
  void OnAudioVolumeIndication(const AVVolumeInfo*, int, int) override {}
  void OnEventA(int64_t, int, int) override {}
  void OnEventB(uint32_t) override {}
  void OnEventC(uint32_t) override {}
  void OnEventD(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                uint32_t) override {}
  void OnEventE(const AVEventRecordE*) override {}
  void OnEventF(uint32_t, uint32_t, uint32_t) override {}
  void OnEventG() override {}
  void OnEventH() override {}
  void OnEventI(uint32_t, uint32_t) override {}
  void OnEventJ(int64_t, int, int, int) override {}
  void OnEventK(int, int) override {}
  void OnEventL(const AVEventRecordL*) override {}
  void OnEventM(const AVEventRecordM*) override {}
  void OnEventN(uint32_t, uint32_t, uint32_t) override {}
  void OnEventO(uint32_t, uint32_t, uint32_t) override {}
  void OnEventP(int64_t, int) override {}
  void OnEventQ(int64_t, int) override {}
  void OnError(uint32_t, int, const char*) override {}
  void OnWarning(uint32_t, int, const char*) override {}
  bool OnVideoFrame(int64_t, AVVideoFrame*) override { return true; }
  bool OnAudioFrameA(AVAudioFrame*) override { return true; }
  bool OnAudioFrameB(AVAudioFrame*) override { return true; }
  void OnEventR(uint32_t, uint32_t) override {}
  void OnEventS(uint32_t) override {}
};

}  // namespace NS_MediaAdapter

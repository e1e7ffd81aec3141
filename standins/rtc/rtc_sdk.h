// The RTC media SDK as the screen-share helper links it: "agora_rtc_sdk.dll",
// whose engine factory is the export with ordinal 2 (createRtcEngine, linked
// by ordinal through the import library).
//
// This build is a stand-in for tests. It records every call it receives as
// one line, keeps a count and checksums of pushed video frames, and raises
// events from its own event thread: the engine-ready event after initialize,
// join success after a join, the leave event after a leave, and whatever the
// test asks for through the control file.
//
// Test controls, environment variables read when the engine is created:
//   LUMORA_RTC_RECORD       the record file. Without it the record goes to
//                           the path set through the text parameter
//                           "rtc.log_file"; lines before that are kept and
//                           written first.
//   LUMORA_RTC_CONTROL      a control file the event thread reads every
//                           50 ms; each new complete line is one command:
//                             error CODE [MESSAGE]     onError (no MESSAGE: null)
//                             warning CODE [MESSAGE]   onWarning
//                             user_joined UID          onUserJoined
//                             user_offline UID         onUserOffline
//                             leave                    onLeaveChannel, without a leave
//                             capture_frame W H [FILE] the video observer's
//                                 onCaptureVideoFrame with a W x H I420 frame of
//                                 the SDK's (planes filled 0x10, 0x80, 0x80);
//                                 the frame as it comes back is checksummed
//                                 and, with FILE, dumped there as raw I420
//                             render_frame UID W H [FILE]   onRenderVideoFrame, likewise
//                             crash                    an access violation on the
//                                 event thread (the helper's crash handling)
//   LUMORA_RTC_DUMP_DIR     with LUMORA_RTC_DUMP_FRAMES ("1,5,20": pushed frames
//   LUMORA_RTC_DUMP_FRAMES  counted from 1), those frames are written to the
//                           folder as raw I420 "frame_<n>.i420"
//   LUMORA_RTC_HOLD         "MS PREFIX": a call (or event) whose record line
//                           starts with PREFIX returns MS ms after the line
//                           is written, e.g. "5000 engine.leaveChannel"
//
// Record lines: "<object>.<operation> name=value ... -> result", texts as
// given ("(null)" for a null pointer; joinChannel's appid is read again
// through the pointer initialize was given), e.g.
//   engine.initialize appid=0123abc handler=set -> 0
//   param.setBool key=rtc.video.mute_peers value=true -> 0
//   media.pushVideoFrame kind=1 format=1 stride=640 height=360 crop=0,0,0,0
//       rotation=0 ts=1234 count=7 crc=89abcdef total=01234567 -> 0
//   event.joinChannelSuccess channel=123 uid=42
//   observer.captureVideoFrame width=640 height=360 crc=... -> 1
// A pushed I420 frame is stride x height bytes of Y followed directly by
// two ((stride + 1) / 2) x ((height + 1) / 2) chroma planes; crc is its
// CRC-32, total the CRC-32 of all pushed frames' bytes in order.
#pragma once

#include <stdint.h>

namespace agora {
namespace rtc {

using UserId = unsigned int;

class IRtcEngineEventHandler;

// Record handed to IEngine::initialize.
struct EngineContext {
  IRtcEngineEventHandler* eventHandler;
  const char* appId;  // UTF-8; the engine keeps the pointer, not a copy
  void* reserved;
};

// Ids for IEngine::queryInterface.
enum InterfaceId {
  kAudioDeviceManagerId = 1,
  kVideoDeviceManagerId = 2,
  kParametersId = 3,
  kMediaEngineId = 4,
};

// Nine 32-bit words.
struct EncoderConfiguration {
  int width;
  int height;
  int frameRate;
  int minFrameRate;
  int bitrate;  // kbit/s
  int minBitrate;
  int reserved[3];
};

struct ViewSetup {
  void* window;
  int viewMode;
  const char* channel;
  UserId uid;
  int reserved;
};

struct TranscodingUser {
  UserId uid;
  int x;
  int y;
  int width;
  int height;
  int zOrder;
  double alpha;
  int audioChannel;
};

struct WatermarkImage {
  const char* url;
  int x;
  int y;
  int width;
  int height;
};

struct TranscodingRecord {
  int width = 360;
  int height = 640;
  int bitrate = 400;
  int frameRate = 15;
  unsigned backgroundColor = 0;
  int extraValue = 0;
  unsigned userCount = 0;
  TranscodingUser* users = nullptr;
  WatermarkImage* watermark = nullptr;
  int audioSampleRate = 48000;
  int audioBitrate = 48;
  int audioChannels = 1;
};

// Records of events whose fields the helper copies word by word.
struct LeaveStats {
  unsigned word[16];
};
struct EventRecordE {
  unsigned word[20];
};
struct EventRecordK {
  unsigned word[4];
};
struct EventRecordM {
  unsigned word[12];
};
struct EventRecordL {
  unsigned word[8];
};

// One speaker of a volume event: 16 bytes.
struct SpeakerVolume {
  UserId uid;
  unsigned volume;
  unsigned reserved[2];
};

// Events, raised on the SDK's threads. Every operation has an empty default.
class IRtcEngineEventHandler {
 public:
  virtual ~IRtcEngineEventHandler() {}
  virtual void onWarning(int code, const char* message) {}
  virtual void onError(int code, const char* message) {}
  virtual void onJoinChannelSuccess(const char* channel, UserId uid, int elapsed) {}
  virtual void onRejoinChannelSuccess(const char* channel, UserId uid, int elapsed) {}
  virtual void onLeaveChannel(const LeaveStats& stats) {}
  virtual void onUserJoined(UserId uid, int elapsed) {}
  virtual void onUserOffline(UserId uid, int reason) {}
  virtual void onEventC(int value) {}
  virtual void onEventG() {}
  virtual void onEventH() {}
  virtual void onEventJ(UserId uid, int a, int b, int c) {}
  virtual void onEventE(const EventRecordE& record) {}
  virtual void onEventA(UserId uid, int a, int b) {}
  virtual void onEventK(const EventRecordK& record) {}
  virtual void onEventM(const EventRecordM& record) {}
  virtual void onEventL(const EventRecordL& record) {}
  virtual void onAudioVolumeIndication(const SpeakerVolume* speakers, unsigned count,
                                       int totalVolume) {}
  virtual void onEventF(int a, int b, int c) {}
  virtual void onEventQ(UserId uid, int value) {}
  virtual void onEventP(UserId uid, int value) {}
  virtual void onEventO(int a, int b, int c) {}
  virtual void onEventN(int a, int b, int c) {}
  virtual void onEngineReady() {}
  virtual void onEventR(int a, int b) {}
  virtual void onEventS(int value) {}
  virtual void onEventI(int a, int b) {}
};

// Device text buffers hold 512 bytes.
constexpr int kDeviceTextSize = 512;

class IDeviceList {
 public:
  virtual int count() = 0;
  virtual int getDevice(int index, char* name, char* id) = 0;
  virtual int setDevice(const char* id) = 0;
  virtual int setMuted(bool muted) = 0;
  virtual void release() = 0;

 protected:
  ~IDeviceList() = default;
};

class IAudioDeviceManager {
 public:
  virtual IDeviceList* enumerateListA() = 0;
  virtual IDeviceList* enumerateListB() = 0;
  virtual int startDeviceTest(const char* value) = 0;
  virtual int stopDeviceTest() = 0;
  virtual int getReading(int* value) = 0;
  virtual int setSetting(int value) = 0;
  virtual int getSetting(int* value) = 0;
  virtual int queryState(int* state) = 0;
  virtual int startIndicationTest(int interval) = 0;
  virtual int stopIndicationTest() = 0;
  virtual int getCurrentDeviceA(char* id) = 0;
  virtual int getCurrentDeviceAInfo(char* id, char* name) = 0;
  virtual int getCurrentDeviceB(char* id) = 0;
  virtual int getCurrentDeviceBInfo(char* id, char* name) = 0;
  virtual void release() = 0;

 protected:
  ~IAudioDeviceManager() = default;
};

class IVideoDeviceManager {
 public:
  virtual IDeviceList* enumerateDevices() = 0;
  virtual int startDeviceTest(void* window) = 0;
  virtual int stopDeviceTest() = 0;
  virtual int setDevice(const char* id) = 0;
  virtual int getDevice(char* id) = 0;
  virtual void release() = 0;

 protected:
  ~IVideoDeviceManager() = default;
};

// Out text of IRtcParameters::convertPath.
struct PathText {
  char text[1024];
};

// Fetched per use with queryInterface(kParametersId) and released after.
class IRtcParameters {
 public:
  virtual void release() = 0;
  virtual int setBool(const char* key, bool value) = 0;
  virtual int setInt(const char* key, int value) = 0;
  virtual int setText(const char* key, const char* value) = 0;
  virtual int setObject(const char* key, const char* json) = 0;
  virtual int getInt(const char* key, int* value) = 0;
  virtual int setParameters(const char* json) = 0;
  virtual int convertPath(const char* path, PathText* out) = 0;

 protected:
  ~IRtcParameters() = default;
};

class IEngine {
 public:
  virtual int initialize(const EngineContext& context) = 0;
  virtual void release(bool sync) = 0;
  virtual int startService(int mode) = 0;
  virtual int setRole(int role) = 0;
  virtual int joinChannel(const char* token, const char* channel, const char* info,
                          UserId uid) = 0;
  virtual int leaveChannel() = 0;
  virtual int queryInterface(int id, void** out) = 0;
  virtual int callA() = 0;
  virtual int enableVideo() = 0;
  virtual int disableVideo() = 0;
  virtual int setEncoderConfiguration(const EncoderConfiguration& config) = 0;
  virtual int setupLocalView(const ViewSetup& view) = 0;
  virtual int setupRemoteView(const ViewSetup& view) = 0;
  virtual int startPreview() = 0;
  virtual int stopPreview() = 0;
  virtual int enableAudio() = 0;
  virtual int disableAudio() = 0;
  virtual const char* getVersion(int* build) = 0;
  virtual int callB() = 0;
  virtual int callC() = 0;
  virtual int callD(unsigned a, unsigned b) = 0;
  virtual int callE(unsigned value) = 0;
  virtual int setTranscoding(const TranscodingRecord& transcoding) = 0;

 protected:
  ~IEngine() = default;
};

}  // namespace rtc

namespace media {

enum VideoFormat { kFormatI420 = 1 };

// The record pushed with IMediaEngine::pushVideoFrame: twelve 32-bit words on x86
// (the buffer pointer and the alignment of the time stamp grow it on x86_64).
struct ExternalVideoFrame {
  int kind;    // 1
  int format;  // kFormatI420
  void* buffer;
  int stride;  // pixels
  int height;
  int cropLeft;
  int cropTop;
  int cropRight;
  int cropBottom;
  int rotation;
  long long timestamp;  // ms
};
static_assert(sizeof(ExternalVideoFrame) == (sizeof(void*) == 4 ? 48 : 56), "twelve words on x86");

// A frame handed to the video observer; the observer may write its planes.
struct VideoFrame {
  int format;  // kFormatI420
  int width;
  int height;
  void* yBuffer;
  void* uBuffer;
  void* vBuffer;
  int yStride;
  int uStride;
  int vStride;
  int rotation;
  long long timestamp;
};

struct AudioFrame {
  int kind;
  int samples;
  int bytesPerSample;
  int channels;
  int sampleRate;
  void* buffer;
  long long timestamp;
  int syncType;
};

class IVideoFrameObserver {
 public:
  virtual bool onCaptureVideoFrame(VideoFrame& frame) = 0;
  virtual bool onRenderVideoFrame(rtc::UserId uid, VideoFrame& frame) = 0;
  virtual bool onSecondaryVideoFrame(VideoFrame& frame) { return true; }
  virtual bool wantsMirroredFrames() { return false; }
  virtual int observedFrameKinds() { return 3; }

 protected:
  ~IVideoFrameObserver() = default;
};

class IAudioFrameObserver {
 public:
  virtual bool onRecordAudioFrame(AudioFrame& frame) = 0;
  virtual bool onPlaybackAudioFrame(AudioFrame& frame) = 0;
  virtual bool onMixedAudioFrame(AudioFrame& frame) = 0;
  virtual bool onPlaybackAudioFrameOfUser(rtc::UserId uid, AudioFrame& frame) = 0;

 protected:
  ~IAudioFrameObserver() = default;
};

class IMediaEngine {
 public:
  virtual void release() = 0;
  virtual int registerAudioFrameObserver(IAudioFrameObserver* observer) = 0;
  virtual int registerVideoFrameObserver(IVideoFrameObserver* observer) = 0;
  virtual int pushAudioFrame(AudioFrame* frame) = 0;
  virtual int setExternalVideoSource(bool enable, bool useTexture) = 0;
  virtual int pushVideoFrame(ExternalVideoFrame* frame) = 0;

 protected:
  ~IMediaEngine() = default;
};

}  // namespace media
}  // namespace agora

// The engine factory: ordinal 2. Null when no engine can be made.
extern "C" agora::rtc::IEngine* createRtcEngine();

// The media engine: takes pushed frames (counted, checksummed, dumped when
// asked) and holds the frame observers.
#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "rtc_sdk.h"

namespace rtc_standin {

class MediaEngine final : public agora::media::IMediaEngine {
 public:
  MediaEngine();  // reads LUMORA_RTC_DUMP_DIR and LUMORA_RTC_DUMP_FRAMES

  void release() override;
  int registerAudioFrameObserver(agora::media::IAudioFrameObserver* observer) override;
  int registerVideoFrameObserver(agora::media::IVideoFrameObserver* observer) override;
  int pushAudioFrame(agora::media::AudioFrame* frame) override;
  int setExternalVideoSource(bool enable, bool use_texture) override;
  int pushVideoFrame(agora::media::ExternalVideoFrame* frame) override;

  // Hands a width x height I420 frame of the SDK's to the video observer's
  // capture operation (or render operation, for `uid`), then records the
  // answer and the checksum of the frame as it came back, and writes it to
  // `dump_path` when one is given.
  void DeliverObserverFrame(bool capture, agora::rtc::UserId uid, int width, int height,
                            const std::wstring& dump_path);

 private:
  std::atomic<agora::media::IVideoFrameObserver*> video_observer_{nullptr};
  std::atomic<agora::media::IAudioFrameObserver*> audio_observer_{nullptr};
  std::mutex push_lock_;
  unsigned long long pushed_ = 0;
  uint32_t total_crc_ = 0;
  std::wstring dump_dir_;
  std::set<unsigned long long> dump_frames_;
};

}  // namespace rtc_standin

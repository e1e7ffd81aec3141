#include "media_engine.h"

#include <stdlib.h>
#include <string.h>

#include <vector>

#include "file_output.h"
#include "frame_bytes.h"
#include "record_line.h"

namespace rtc_standin {
namespace {

constexpr int kInvalid = -2;
constexpr int kUnsupported = -4;

std::set<unsigned long long> FrameNumbers(const std::wstring& list) {
  std::set<unsigned long long> numbers;
  const wchar_t* at = list.c_str();
  while (*at) {
    wchar_t* end = nullptr;
    const unsigned long long number = wcstoull(at, &end, 10);
    if (end == at) {
      ++at;
      continue;
    }
    numbers.insert(number);
    at = end;
  }
  return numbers;
}

}  // namespace

MediaEngine::MediaEngine()
    : dump_dir_(EnvVar(L"LUMORA_RTC_DUMP_DIR")),
      dump_frames_(FrameNumbers(EnvVar(L"LUMORA_RTC_DUMP_FRAMES"))) {}

void MediaEngine::release() { RecordLine("media.release").Write(); }

int MediaEngine::registerAudioFrameObserver(agora::media::IAudioFrameObserver* observer) {
  audio_observer_ = observer;
  return RecordLine("media.registerAudioFrameObserver").Pointer("observer", observer).Result(0);
}

int MediaEngine::registerVideoFrameObserver(agora::media::IVideoFrameObserver* observer) {
  video_observer_ = observer;
  return RecordLine("media.registerVideoFrameObserver").Pointer("observer", observer).Result(0);
}

int MediaEngine::pushAudioFrame(agora::media::AudioFrame* frame) {
  RecordLine line("media.pushAudioFrame");
  if (!frame) return line.Result(kInvalid);
  return line.Int("kind", frame->kind).Int("samples", frame->samples)
      .Int("channels", frame->channels).Int("rate", frame->sampleRate).Result(0);
}

int MediaEngine::setExternalVideoSource(bool enable, bool use_texture) {
  return RecordLine("media.setExternalVideoSource").Bool("enable", enable)
      .Bool("texture", use_texture).Result(0);
}

int MediaEngine::pushVideoFrame(agora::media::ExternalVideoFrame* frame) {
  RecordLine line("media.pushVideoFrame");
  if (!frame) return line.Text("frame", nullptr).Result(kInvalid);
  line.Int("kind", frame->kind).Int("format", frame->format).Int("stride", frame->stride)
      .Int("height", frame->height);
  line.Text("crop", (std::to_string(frame->cropLeft) + "," + std::to_string(frame->cropTop) +
                     "," + std::to_string(frame->cropRight) + "," +
                     std::to_string(frame->cropBottom)).c_str());
  line.Int("rotation", frame->rotation).Int("ts", frame->timestamp);
  if (frame->format != agora::media::kFormatI420) return line.Result(kUnsupported);
  const size_t size = I420Size(frame->stride, frame->height);
  if (!frame->buffer || size == 0) return line.Result(kInvalid);

  const uint32_t crc = Crc32(frame->buffer, size);
  std::lock_guard<std::mutex> hold(push_lock_);
  ++pushed_;
  total_crc_ = Crc32(frame->buffer, size, total_crc_);
  line.Int("count", pushed_).Hex("crc", crc).Hex("total", total_crc_);
  if (!dump_dir_.empty() && dump_frames_.count(pushed_)) {
    const std::wstring path = dump_dir_ + L"\\frame_" + std::to_wstring(pushed_) + L".i420";
    line.Bool("dumped", WriteWholeFile(path, frame->buffer, size));
  }
  return line.Result(0);
}

void MediaEngine::DeliverObserverFrame(bool capture, agora::rtc::UserId uid, int width,
                                       int height, const std::wstring& dump_path) {
  RecordLine line(capture ? "observer.captureVideoFrame" : "observer.renderVideoFrame");
  if (!capture) line.Int("uid", uid);
  line.Int("width", width).Int("height", height);
  const size_t size = I420Size(width, height);
  agora::media::IVideoFrameObserver* observer = video_observer_;
  if (!observer || size == 0) {
    line.Pointer("observer", observer).Write();
    return;
  }
  const size_t luma = static_cast<size_t>(width) * height;
  const size_t chroma = (size - luma) / 2;
  std::vector<uint8_t> planes(size, 0x80);
  memset(planes.data(), 0x10, luma);
  agora::media::VideoFrame frame = {};
  frame.format = agora::media::kFormatI420;
  frame.width = width;
  frame.height = height;
  frame.yBuffer = planes.data();
  frame.uBuffer = planes.data() + luma;
  frame.vBuffer = planes.data() + luma + chroma;
  frame.yStride = width;
  frame.uStride = frame.vStride = (width + 1) / 2;
  const bool answer = capture ? observer->onCaptureVideoFrame(frame)
                              : observer->onRenderVideoFrame(uid, frame);
  line.Hex("crc", Crc32(planes.data(), size));
  if (!dump_path.empty()) line.Bool("dumped", WriteWholeFile(dump_path, planes.data(), size));
  line.Result(answer);
}

}  // namespace rtc_standin

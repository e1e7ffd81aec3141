// Live transcoding: the participants' layout in the published stream.
#include <vector>

#include "agora_av_adapter.h"

void CAgoraAVAdapter::ApplyTranscoding(const NS_MediaAdapter::LiveTranscodingConfig& config) {
  if (!engine_ || !config.users || config.userCount <= 0) return;
  std::vector<agora::rtc::TranscodingUser> users(config.userCount);
  for (int i = 0; i < config.userCount; ++i) {
    const NS_MediaAdapter::TranscodingUserLayout& from = config.users[i];
    users[i] = {static_cast<agora::rtc::UserId>(from.uid), from.x, from.y, from.width,
                from.height, from.zOrder, 1.0, from.audioChannel};
  }
  agora::rtc::TranscodingRecord record;
  record.width = config.width;
  record.height = config.height;
  record.bitrate = config.bitrate;
  record.frameRate = config.frameRate;
  record.backgroundColor = config.backgroundColor;
  record.extraValue = config.extraValue;
  record.userCount = static_cast<unsigned>(config.userCount);
  record.users = users.data();
  record.audioSampleRate = config.audioSampleRate;
  record.audioBitrate = config.audioBitrate;
  record.audioChannels = config.audioChannels;
  agora::rtc::WatermarkImage watermark = {config.watermarkUrl, 0, 0, config.width,
                                          config.height};
  if (config.watermarkUrl) record.watermark = &watermark;
  engine_->setTranscoding(record);
}

void CAgoraAVAdapter::SetLiveTranscodingConfig(
    const NS_MediaAdapter::LiveTranscodingConfig* config) {
  if (config) ApplyTranscoding(*config);
}

void CAgoraAVAdapter::SetLiveTranscoding(const NS_MediaAdapter::TranscodingUserLayout* users,
                                         uint32_t backgroundColor, int userCount, int width,
                                         int height, int extraValue, const char* watermarkUrl) {
  NS_MediaAdapter::LiveTranscodingConfig config;  // the SDK's defaults
  config.width = width;
  config.height = height;
  config.bitrate = 1200;
  config.backgroundColor = backgroundColor;
  config.extraValue = extraValue;
  config.userCount = userCount;
  config.users = users;
  config.watermarkUrl = watermarkUrl;
  ApplyTranscoding(config);
}

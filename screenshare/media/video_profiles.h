// Encoder sizes and bitrates by video profile number.
#pragma once

#include "rtc_sdk.h"

namespace NS_MediaAdapter {

struct VideoProfile {
  int width;
  int height;
  int bitrate;  // kbit/s
};

constexpr int kVideoProfileCount = 13;
extern const VideoProfile VideoProfileTable[kVideoProfileCount];

// The encoder record of a profile (frame rate 15, minima -1); false for a
// number outside the table.
bool MakeEncoderConfiguration(int profile, agora::rtc::EncoderConfiguration* config);

}  // namespace NS_MediaAdapter

#include "video_profiles.h"

namespace NS_MediaAdapter {

const VideoProfile VideoProfileTable[kVideoProfileCount] = {
    {240, 180, 120},  {320, 240, 200},   {480, 360, 320},  {640, 360, 400},   {640, 360, 800},
    {640, 480, 500},  {640, 480, 1000},  {848, 480, 610},  {848, 480, 1220},  {960, 720, 910},
    {960, 720, 1820}, {1280, 720, 1130}, {1280, 720, 2260},
};

bool MakeEncoderConfiguration(int profile, agora::rtc::EncoderConfiguration* config) {
  if (profile < 0 || profile >= kVideoProfileCount) return false;
  const VideoProfile& row = VideoProfileTable[profile];
  *config = {row.width, row.height, 15, -1, row.bitrate, -1, {0, 0, 0}};
  return true;
}

}  // namespace NS_MediaAdapter

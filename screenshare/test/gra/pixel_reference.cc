#include "pixel_reference.h"

#include <algorithm>
#include <random>

namespace gra_testing {
namespace {

int Clamp(int v) { return std::min(255, std::max(0, v)); }

}  // namespace

Yuv VectorYuv(const uint8_t* p) {
  const int b = p[0], g = p[1], r = p[2];
  return {Clamp(((7 * b + 33 * g + 17 * r) >> 6) + 16),
          Clamp(((29 * b - 19 * g - 10 * r) >> 6) + 128),
          Clamp(((-5 * b - 24 * g + 29 * r) >> 6) + 128)};
}

Yuv PortableYuv(const uint8_t* p) {
  const int b = p[0], g = p[1], r = p[2];
  return {Clamp(((25 * b + 129 * g + 66 * r + 128) >> 8) + 16),
          Clamp(((112 * b - 74 * g - 38 * r + 128) >> 8) + 128),
          Clamp(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128)};
}

void ToBgra(int y, int u, int v, uint8_t* out) {
  const int l = 75 * (y - 16);
  out[0] = static_cast<uint8_t>(Clamp((l + 130 * (u - 128)) >> 6));
  out[1] = static_cast<uint8_t>(Clamp((l - 26 * (u - 128) - 53 * (v - 128)) >> 6));
  out[2] = static_cast<uint8_t>(Clamp((l + 103 * (v - 128)) >> 6));
  out[3] = 0;
}

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> bytes(count);
  for (auto& b : bytes) b = static_cast<uint8_t>(gen());
  return bytes;
}

void ModelScale(const ScaleCase& c, bool vector) {
  std::vector<uint8_t> row(4 * c.cropWidth + 4);
  for (int r = 0; r < c.height; ++r) {
    const int y = r * c.yStep;
    const int top = y >> 16;
    const int below = std::min(top + 1, c.cropHeight - 1);
    const uint8_t* a = c.crop + top * c.srcStride;
    const uint8_t* b = c.crop + below * c.srcStride;
    for (int k = 0; k < 4 * c.cropWidth; ++k) {
      if (vector) {
        const int w = (y >> 10) & 63;
        row[k] = static_cast<uint8_t>((a[k] * (64 - w) + b[k] * w) >> 6);
      } else {
        const int f = (y >> 8) & 255;
        row[k] = k % 4 == 3 ? 255 : static_cast<uint8_t>((a[k] * 256 + (b[k] - a[k]) * f) >> 8);
      }
    }
    for (int k = 0; k < 4; ++k) row[4 * c.cropWidth + k] = row[4 * c.cropWidth - 4 + k];
    uint8_t* out = c.dst + r * c.dstStride;
    for (int col = 0; col < c.width; ++col) {
      const int x = col * c.xStep;
      const uint8_t* t = row.data() + 4 * (x >> 16);
      for (int k = 0; k < 4; ++k) {
        if (vector) {
          const int w = (x >> 10) & 63;
          out[4 * col + k] = static_cast<uint8_t>((t[k] * (64 - w) + t[k + 4] * w) >> 6);
        } else {
          const int f = (x >> 8) & 255;
          out[4 * col + k] =
              k == 3 ? 255 : static_cast<uint8_t>((t[k] * 256 + (t[k + 4] - t[k]) * f) >> 8);
        }
      }
    }
  }
}

}  // namespace gra_testing

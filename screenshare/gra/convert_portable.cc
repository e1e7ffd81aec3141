// Portable kernels: 8-bit BT.601 video-range coefficients with rounding.
#include "convert_kernels.h"
#include "convert_rows.h"

namespace NSGRA {
namespace {

uint8_t Clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

uint8_t LumaOf(const uint8_t* p) {
  return Clamp255(((25 * p[0] + 129 * p[1] + 66 * p[2] + 128) >> 8) + 16);
}
uint8_t CbOf(const uint8_t* p) {
  return Clamp255(((112 * p[0] - 74 * p[1] - 38 * p[2] + 128) >> 8) + 128);
}
uint8_t CrOf(const uint8_t* p) {
  return Clamp255(((112 * p[2] - 94 * p[1] - 18 * p[0] + 128) >> 8) + 128);
}

void LumaRow(const uint8_t* src, uint8_t* y, int width) {
  for (int j = 0; j < width; ++j) y[j] = LumaOf(src + 4 * j);
}

}  // namespace

// Chroma row k from source row 2k: U of column k from pixel 2k, V from pixel
// 2k + 1 (from pixel 2k when the width is odd and 2k is the last pixel).
void BGRAToI420_Portable(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
                         int uStride, uint8_t* v, int vStride, int width, int height) {
  if (width <= 0 || height <= 0) return;
  for (int i = 0; i < height; ++i) {
    const uint8_t* s = src + static_cast<intptr_t>(i) * srcStride;
    LumaRow(s, y + static_cast<intptr_t>(i) * yStride, width);
    if (i & 1) continue;
    uint8_t* uk = u + static_cast<intptr_t>(i / 2) * uStride;
    uint8_t* vk = v + static_cast<intptr_t>(i / 2) * vStride;
    for (int j = 0; j < width; j += 2) {
      uk[j / 2] = CbOf(s + 4 * j);
      vk[j / 2] = CrOf(s + 4 * (j + 1 < width ? j + 1 : j));
    }
  }
}

// U and V of each pair both from the pair's left pixel.
void BGRAToNV12_Portable(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* uv,
                         int uvStride, int width, int height) {
  if (width <= 0 || height <= 0) return;
  for (int i = 0; i < height; ++i) {
    const uint8_t* s = src + static_cast<intptr_t>(i) * srcStride;
    LumaRow(s, y + static_cast<intptr_t>(i) * yStride, width);
    if (i & 1) continue;
    uint8_t* uvk = uv + static_cast<intptr_t>(i / 2) * uvStride;
    for (int j = 0; j < width; j += 2) {
      uvk[j] = CbOf(s + 4 * j);
      uvk[j + 1] = CrOf(s + 4 * j);
    }
  }
}

void I420ToBGRA_Portable(const uint8_t* y, int yStride, const uint8_t* u, int uStride,
                         const uint8_t* v, int vStride, uint8_t* dst, int dstStride, int width,
                         int height) {
  rows::I420ToBGRA(y, yStride, u, uStride, v, vStride, dst, dstStride, width, height, nullptr, 1);
}

}  // namespace NSGRA

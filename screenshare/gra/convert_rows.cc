#include "convert_rows.h"

namespace NSGRA {
namespace rows {
namespace {

uint8_t Clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// The vector kernels' 6-bit equations, one pixel at a time.
uint8_t LumaOf(const uint8_t* p) { return Clamp255(((7 * p[0] + 33 * p[1] + 17 * p[2]) >> 6) + 16); }
uint8_t CbOf(const uint8_t* p) { return Clamp255(((29 * p[0] - 19 * p[1] - 10 * p[2]) >> 6) + 128); }
uint8_t CrOf(const uint8_t* p) { return Clamp255(((-5 * p[0] - 24 * p[1] + 29 * p[2]) >> 6) + 128); }

void LumaPixels(const uint8_t* src, uint8_t* y, int from, int to) {
  for (int j = from; j < to; ++j) y[j] = LumaOf(src + 4 * j);
}

// Whole groups by the vector row, the rest here. `to_row` sees the rows of a
// pair; the last row of an odd height is its own pair (same row twice).
template <typename Emit>
void WalkPairs(const uint8_t* src, int srcStride, uint8_t* y, int yStride, int width, int height,
               int group, Emit emit) {
  if (width <= 0 || height <= 0) return;
  const int whole = width / group * group;
  for (int i = 0; i < height; i += 2) {
    const uint8_t* s0 = src + static_cast<intptr_t>(i) * srcStride;
    uint8_t* y0 = y + static_cast<intptr_t>(i) * yStride;
    const bool pair = i + 1 < height;
    const uint8_t* s1 = pair ? s0 + srcStride : s0;
    uint8_t* y1 = pair ? y0 + yStride : y0;
    emit(i / 2, s0, s1, y0, y1, whole);
    LumaPixels(s0, y0, whole, width);
    if (pair) LumaPixels(s1, y1, whole, width);
  }
}

}  // namespace

void BGRAToI420(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
                int uStride, uint8_t* v, int vStride, int width, int height, PairToI420Row row,
                int group) {
  WalkPairs(src, srcStride, y, yStride, width, height, group,
            [&](int k, const uint8_t* s0, const uint8_t* s1, uint8_t* y0, uint8_t* y1, int whole) {
              uint8_t* uk = u + static_cast<intptr_t>(k) * uStride;
              uint8_t* vk = v + static_cast<intptr_t>(k) * vStride;
              if (whole > 0) row(s0, s1, y0, y1, uk, vk, whole);
              for (int j = whole; j < width; j += 2) {
                uk[j / 2] = CbOf(s0 + 4 * j);
                vk[j / 2] = CrOf(s0 + 4 * j);
              }
            });
}

void BGRAToNV12(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* uv,
                int uvStride, int width, int height, PairToNV12Row row, int group) {
  WalkPairs(src, srcStride, y, yStride, width, height, group,
            [&](int k, const uint8_t* s0, const uint8_t* s1, uint8_t* y0, uint8_t* y1, int whole) {
              uint8_t* uvk = uv + static_cast<intptr_t>(k) * uvStride;
              if (whole > 0) row(s0, s1, y0, y1, uvk, whole);
              for (int j = whole; j < width; j += 2) {
                uvk[j] = CbOf(s0 + 4 * j);
                uvk[j + 1] = CrOf(s0 + 4 * j);
              }
            });
}

void ToBGRAPixels(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int from,
                  int to) {
  for (int j = from; j < to; ++j) {
    const int luma = 75 * (y[j] - 16);
    const int cb = u[j / 2] - 128;
    const int cr = v[j / 2] - 128;
    uint8_t* p = dst + 4 * j;
    p[0] = Clamp255((luma + 130 * cb) >> 6);
    p[1] = Clamp255((luma - 26 * cb - 53 * cr) >> 6);
    p[2] = Clamp255((luma + 103 * cr) >> 6);
    p[3] = 0;
  }
}

void I420ToBGRA(const uint8_t* y, int yStride, const uint8_t* u, int uStride, const uint8_t* v,
                int vStride, uint8_t* dst, int dstStride, int width, int height, ToBGRARow row,
                int group) {
  if (width <= 0 || height <= 0) return;
  const int whole = row ? width / group * group : 0;
  for (int i = 0; i < height; ++i) {
    const uint8_t* yi = y + static_cast<intptr_t>(i) * yStride;
    const uint8_t* uk = u + static_cast<intptr_t>(i / 2) * uStride;
    const uint8_t* vk = v + static_cast<intptr_t>(i / 2) * vStride;
    uint8_t* di = dst + static_cast<intptr_t>(i) * dstStride;
    if (whole > 0) row(yi, uk, vk, di, whole);
    ToBGRAPixels(yi, uk, vk, di, whole, width);
  }
}

}  // namespace rows
}  // namespace NSGRA

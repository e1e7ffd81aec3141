// Portable kernel: 8-bit weights, the fourth byte set to 255.
#include "scale.h"
#include "scale_rows.h"

namespace NSGRA {
namespace {

inline uint8_t Lerp8(int a, int b, int f) { return static_cast<uint8_t>((a * 256 + (b - a) * f) >> 8); }

void VerticalRow(const uint8_t* a, const uint8_t* b, uint8_t* out, int pixels, int fy) {
  for (int i = 0; i < pixels; ++i, a += 4, b += 4, out += 4) {
    out[0] = Lerp8(a[0], b[0], fy);
    out[1] = Lerp8(a[1], b[1], fy);
    out[2] = Lerp8(a[2], b[2], fy);
    out[3] = 255;
  }
}

void HorizontalRow(const uint8_t* row, uint8_t* out, int count, int xStep) {
  for (int c = 0; c < count; ++c, out += 4) {
    const int x = c * xStep;
    const uint8_t* t = row + 4 * (x >> 16);
    const int fx = (x >> 8) & 255;
    out[0] = Lerp8(t[0], t[4], fx);
    out[1] = Lerp8(t[1], t[5], fx);
    out[2] = Lerp8(t[2], t[6], fx);
    out[3] = 255;
  }
}

}  // namespace

uint8_t* CScale::ScaleBilinearC(CScale* scale, const uint8_t* src, uint8_t* dst,
                                uint8_t* rowBuffer, int width, int height) {
  const scale_rows::Job j = ScaleAccess::MakeJob(scale, src, dst, rowBuffer, width, height);
  const int xStep = (j.cropWidth * 65536 - 65536) / width;
  const int yStep = (j.cropHeight * 65536 - 65536) / height;
  for (int r = 0; r < height; ++r) {
    const int y = r * yStep;
    const int top = y >> 16;
    const uint8_t* a = src + static_cast<intptr_t>(top) * j.srcStride;
    const uint8_t* b = src + static_cast<intptr_t>(scale_rows::RowBelow(top, j.cropHeight)) * j.srcStride;
    VerticalRow(a, b, rowBuffer, j.cropWidth, (y >> 8) & 255);
    // The pixel after the crop repeats its last one, for a crop 1 pixel wide.
    for (int k = 0; k < 4; ++k) rowBuffer[4 * j.cropWidth + k] = rowBuffer[4 * j.cropWidth - 4 + k];
    HorizontalRow(rowBuffer, dst + static_cast<intptr_t>(r) * j.dstStride, width, xStep);
  }
  return j.image;
}

}  // namespace NSGRA

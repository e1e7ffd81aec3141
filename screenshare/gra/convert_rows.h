// Row drivers of the vector conversion kernels. A vector file supplies only a
// row function for whole groups of pixels; the driver walks the rows, finishes
// each row's last pixels in plain code with the same equations and converts
// the last row of an odd height, so nothing outside the image is touched.
// Built without instruction-set flags.
#pragma once

#include <cstdint>

namespace NSGRA {
namespace rows {

// Luma of two rows and chroma of the first, `count` pixels (whole groups).
using PairToI420Row = void (*)(const uint8_t* src0, const uint8_t* src1, uint8_t* y0,
                               uint8_t* y1, uint8_t* u, uint8_t* v, int count);
using PairToNV12Row = void (*)(const uint8_t* src0, const uint8_t* src1, uint8_t* y0,
                               uint8_t* y1, uint8_t* uv, int count);
// One BGRA row from one luma row and its chroma row, `count` pixels.
using ToBGRARow = void (*)(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst,
                           int count);

void BGRAToI420(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
                int uStride, uint8_t* v, int vStride, int width, int height, PairToI420Row row,
                int group);
void BGRAToNV12(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* uv,
                int uvStride, int width, int height, PairToNV12Row row, int group);
void I420ToBGRA(const uint8_t* y, int yStride, const uint8_t* u, int uStride, const uint8_t* v,
                int vStride, uint8_t* dst, int dstStride, int width, int height, ToBGRARow row,
                int group);

// Pixels [from, to) of one row in plain code (also the portable I420 path).
void ToBGRAPixels(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int from,
                  int to);

}  // namespace rows
}  // namespace NSGRA

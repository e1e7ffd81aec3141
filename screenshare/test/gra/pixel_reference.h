// Straightforward models of the pixel equations, one pixel at a time, that
// the kernels are checked against; and seeded random frames.
#pragma once

#include <cstdint>
#include <vector>

namespace gra_testing {

struct Yuv {
  int y, u, v;
};

// Vector kernels' 6-bit equations and portable 8-bit ones, for one pixel.
Yuv VectorYuv(const uint8_t* bgra);
Yuv PortableYuv(const uint8_t* bgra);
// B, G, R, 0 of one I420 sample.
void ToBgra(int y, int u, int v, uint8_t* out);

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed);

// Bilinear model of the scaler: 6-bit weights on all four bytes (vector), or
// 8-bit weights with the fourth byte 255 (portable). Writes `width` x
// `height` pixels at dst.
struct ScaleCase {
  const uint8_t* crop;  // first crop pixel
  int srcStride;
  int cropWidth, cropHeight;
  uint8_t* dst;
  int dstStride;
  int width, height;
  int xStep, yStep;
};
void ModelScale(const ScaleCase& c, bool vector);

}  // namespace gra_testing

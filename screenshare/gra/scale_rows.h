// Row driver of the scaler's vector kernels. Every kernel works row by row.
// While the x step is below kFusedStep, two crop rows are blended vertically
// into the row buffer, then the row buffer is resampled horizontally into one
// destination row. From kFusedStep on, every crop pixel blended vertically is
// used at most once, so each group of output columns is blended from the two
// crop rows in one go, without the row buffer. A vector file supplies the
// passes for whole groups of pixels; the driver finishes each row in plain
// code with the same 6-bit arithmetic, so nothing outside the crop is read and
// nothing outside the image rectangle written. Built without instruction-set
// flags.
#pragma once

#include <cstdint>

namespace NSGRA {

class CScale;

namespace scale_rows {

constexpr int kFusedStep = 7 << 14;  // 1.75 pixels in 16.16

// The AVX2 horizontal pass takes each run of 4 output columns from the
// kWindowPixels pixels at the run's first x offset, one load.
constexpr int kWindowPixels = 8;
// The widest load a horizontal pass makes at a pixel's offset in the row
// buffer; each vector file asserts that its loads fit.
constexpr int kRowLoadBytes = 4 * kWindowPixels;

// Bytes the row buffer takes: 16 per source column, and at least room for
// the crop row, the pixel repeated after it and the widest load at its last
// pixel.
int64_t RowBufferBytes(int srcWidth, int cropWidth);

struct Job {
  const uint8_t* src;  // crop's first pixel
  int srcStride;
  uint8_t* dst;  // image rectangle's first pixel
  int dstStride;
  uint8_t* rowBuffer;
  int cropWidth, cropHeight;
  int width, height;  // scaled size
  int xStep, yStep;
  const int32_t* xOffsets;
  const uint8_t* xWeights;
  const uint8_t* yWeights;
  const uint8_t* xWindows;
  uint8_t* image;  // what the kernel returns
};

struct Passes {
  // `pixels` (whole groups) of rows a and b blended with one row's weights.
  void (*vertical)(const uint8_t* a, const uint8_t* b, uint8_t* out, int pixels,
                   const uint8_t* rowWeights);
  int verticalGroup;
  int rowWeightBytes;
  // Output columns [0, count) (whole groups) from the row buffer.
  void (*horizontal)(const Job& job, const uint8_t* row, uint8_t* out, int count);
  // Output columns [0, count) (whole groups) blended from rows a and b.
  void (*fused)(const Job& job, const uint8_t* a, const uint8_t* b, const uint8_t* rowWeights,
                uint8_t* out, int count);
  int horizontalGroup;
};

uint8_t* Run(const Job& job, const Passes& passes);

// The crop row after `row`, held to the crop's last row.
int RowBelow(int row, int cropHeight);

}  // namespace scale_rows

struct ScaleAccess {
  static scale_rows::Job MakeJob(const CScale* scale, const uint8_t* src, uint8_t* dst,
                                 uint8_t* rowBuffer, int width, int height);
};

}  // namespace NSGRA

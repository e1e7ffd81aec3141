#include "scale_rows.h"

#include <cstring>

#include "scale.h"

namespace NSGRA {
namespace scale_rows {
namespace {

inline int Blend6(int a, int b, int w) { return (a * (64 - w) + b * w) >> 6; }

void Blend6(const uint8_t* a, const uint8_t* b, uint8_t* out, int bytes, int w) {
  for (int k = 0; k < bytes; ++k) out[k] = static_cast<uint8_t>(Blend6(a[k], b[k], w));
}

// Both passes for columns [first, width), one pixel at a time.
void FusedColumns(const Job& j, const uint8_t* a, const uint8_t* b, int wy, uint8_t* out,
                  int first) {
  for (int c = first; c < j.width; ++c) {
    const int x = c * j.xStep;
    const int left = 4 * (x >> 16);
    const int wx = (x >> 10) & 63;
    for (int k = 0; k < 4; ++k) {
      out[4 * c + k] = static_cast<uint8_t>(Blend6(Blend6(a[left + k], b[left + k], wy),
                                                   Blend6(a[left + 4 + k], b[left + 4 + k], wy), wx));
    }
  }
}

void FusedRow(const Job& j, const Passes& p, const uint8_t* a, const uint8_t* b, int y,
              const uint8_t* rowWeights, uint8_t* out) {
  const int whole = j.width / p.horizontalGroup * p.horizontalGroup;
  if (whole > 0) p.fused(j, a, b, rowWeights, out, whole);
  FusedColumns(j, a, b, (y >> 10) & 63, out, whole);
}

void TwoPassRow(const Job& j, const Passes& p, const uint8_t* a, const uint8_t* b, int y,
                const uint8_t* rowWeights, uint8_t* out) {
  const int verticalWhole = j.cropWidth / p.verticalGroup * p.verticalGroup;
  if (verticalWhole > 0) p.vertical(a, b, j.rowBuffer, verticalWhole, rowWeights);
  const int done = 4 * verticalWhole;
  Blend6(a + done, b + done, j.rowBuffer + done, 4 * j.cropWidth - done, (y >> 10) & 63);
  // The pixel after the crop repeats its last one, for a crop 1 pixel wide.
  std::memcpy(j.rowBuffer + 4 * j.cropWidth, j.rowBuffer + 4 * j.cropWidth - 4, 4);

  const int whole = j.width / p.horizontalGroup * p.horizontalGroup;
  if (whole > 0) p.horizontal(j, j.rowBuffer, out, whole);
  for (int c = whole; c < j.width; ++c) {
    const int x = c * j.xStep;
    const uint8_t* left = j.rowBuffer + 4 * (x >> 16);
    Blend6(left, left + 4, out + 4 * c, 4, (x >> 10) & 63);
  }
}

}  // namespace

int RowBelow(int row, int cropHeight) { return row + 1 < cropHeight ? row + 1 : row; }

int64_t RowBufferBytes(int srcWidth, int cropWidth) {
  const int64_t perColumn = int64_t{16} * srcWidth;
  const int64_t reach = int64_t{4} * (cropWidth - 1) + kRowLoadBytes;
  return perColumn > reach ? perColumn : reach;
}

uint8_t* Run(const Job& j, const Passes& p) {
  // A fused step always has a crop at least 2 pixels wide.
  const bool fused = j.xStep >= kFusedStep;
  for (int r = 0; r < j.height; ++r) {
    const int y = r * j.yStep;
    const int top = y >> 16;
    const uint8_t* a = j.src + static_cast<intptr_t>(top) * j.srcStride;
    const uint8_t* b = j.src + static_cast<intptr_t>(RowBelow(top, j.cropHeight)) * j.srcStride;
    const uint8_t* rowWeights = j.yWeights + r * p.rowWeightBytes;
    uint8_t* out = j.dst + static_cast<intptr_t>(r) * j.dstStride;
    if (fused) {
      FusedRow(j, p, a, b, y, rowWeights, out);
    } else {
      TwoPassRow(j, p, a, b, y, rowWeights, out);
    }
  }
  return j.image;
}

}  // namespace scale_rows

scale_rows::Job ScaleAccess::MakeJob(const CScale* s, const uint8_t* src, uint8_t* dst,
                                     uint8_t* rowBuffer, int width, int height) {
  scale_rows::Job job;
  job.src = src;
  job.srcStride = s->src_stride_;
  job.dst = dst;
  job.dstStride = s->dst_stride_;
  job.rowBuffer = rowBuffer;
  job.cropWidth = s->crop_width_;
  job.cropHeight = s->crop_height_;
  job.width = width;
  job.height = height;
  job.xStep = s->x_step_;
  job.yStep = s->y_step_;
  job.xOffsets = s->x_offsets_;
  job.xWeights = s->x_weights_;
  job.yWeights = s->y_weights_;
  job.xWindows = s->x_windows_;
  job.image = s->dst_;
  return job;
}

}  // namespace NSGRA

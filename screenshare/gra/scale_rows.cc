#include "scale_rows.h"

#include <cstring>

#include "scale.h"

namespace NSGRA {
namespace scale_rows {
namespace {

// (a * (64 - w) + b * w) >> 6 for each byte.
void Blend6(const uint8_t* a, const uint8_t* b, uint8_t* out, int bytes, int w) {
  for (int k = 0; k < bytes; ++k) out[k] = static_cast<uint8_t>((a[k] * (64 - w) + b[k] * w) >> 6);
}

}  // namespace

int RowBelow(int row, int cropHeight) { return row + 1 < cropHeight ? row + 1 : row; }

uint8_t* Run(const Job& j, const Passes& p) {
  const int verticalWhole = j.cropWidth / p.verticalGroup * p.verticalGroup;
  const int horizontalWhole = j.width / p.horizontalGroup * p.horizontalGroup;
  for (int r = 0; r < j.height; ++r) {
    const int y = r * j.yStep;
    const int top = y >> 16;
    const uint8_t* a = j.src + static_cast<intptr_t>(top) * j.srcStride;
    const uint8_t* b = j.src + static_cast<intptr_t>(RowBelow(top, j.cropHeight)) * j.srcStride;
    if (verticalWhole > 0) {
      p.vertical(a, b, j.rowBuffer, verticalWhole, j.yWeights + r * p.rowWeightBytes);
    }
    const int done = 4 * verticalWhole;
    Blend6(a + done, b + done, j.rowBuffer + done, 4 * j.cropWidth - done, (y >> 10) & 63);
    // The pixel after the crop repeats its last one, for a crop 1 pixel wide.
    std::memcpy(j.rowBuffer + 4 * j.cropWidth, j.rowBuffer + 4 * j.cropWidth - 4, 4);

    uint8_t* out = j.dst + static_cast<intptr_t>(r) * j.dstStride;
    if (horizontalWhole > 0) p.horizontal(j.rowBuffer, out, j.xOffsets, j.xWeights, horizontalWhole);
    for (int c = horizontalWhole; c < j.width; ++c) {
      const int x = c * j.xStep;
      const uint8_t* left = j.rowBuffer + 4 * (x >> 16);
      Blend6(left, left + 4, out + 4 * c, 4, (x >> 10) & 63);
    }
  }
  return j.image;
}

}  // namespace scale_rows

scale_rows::Job ScaleAccess::MakeJob(const CScale* s, const uint8_t* src, uint8_t* dst,
                                     uint8_t* rowBuffer, int width, int height) {
  scale_rows::Job job;
  job.src = src;
  job.srcStride = s->m_srcStride;
  job.dst = dst;
  job.dstStride = s->m_dstStride;
  job.rowBuffer = rowBuffer;
  job.cropWidth = s->m_cropWidth;
  job.cropHeight = s->m_cropHeight;
  job.width = width;
  job.height = height;
  job.xStep = s->m_xStep;
  job.yStep = s->m_yStep;
  job.xOffsets = s->m_xOffsets;
  job.xWeights = s->m_xWeights;
  job.yWeights = s->m_yWeights;
  job.image = s->m_dst;
  return job;
}

}  // namespace NSGRA

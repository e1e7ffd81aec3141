// Preparation routines of the vector kernel pairs: x offsets and 6-bit
// weights, tabulated once per Prepare. Plain code, whatever the kernel.
#include <climits>
#include <cstring>

#include "aligned_buffer.h"
#include "scale.h"

namespace NSGRA {
namespace {

int Weight6(int position) { return (position >> 10) & 63; }

// `copies` entries of one weight: 16-bit w, or byte pairs (64 - w, w).
void PutWeight(uint8_t* at, int w, int copies, bool pairs) {
  for (int k = 0; k < copies; ++k) {
    if (pairs) {
      at[2 * k] = static_cast<uint8_t>(64 - w);
      at[2 * k + 1] = static_cast<uint8_t>(w);
    } else {
      const int16_t word = static_cast<int16_t>(w);
      std::memcpy(at + 2 * k, &word, 2);
    }
  }
}

}  // namespace

struct ScaleTables {
  enum Layout { kWords, kBytePairs, kBytePairsWindows };

  static bool Fill(CScale* s, Layout layout) {
    const bool pairs = layout != kWords;
    const bool windows = layout == kBytePairsWindows;
    const int rowBytes = windows ? 32 : 16;
    const int64_t xBytes = (int64_t{s->m_scaledWidth} + 7) / 8 * 64;
    const int64_t yBytes = int64_t{s->m_scaledHeight} * rowBytes;
    if (xBytes > INT_MAX || yBytes > INT_MAX) return false;
    s->m_xWeights = AlignedAllocZeroed(s->m_xWeights, static_cast<int>(xBytes));
    s->m_yWeights = AlignedAllocZeroed(s->m_yWeights, static_cast<int>(yBytes));
    if (!s->m_xWeights || !s->m_yWeights) return false;
    if (windows) {
      s->m_xWindows = AlignedAllocZeroed(s->m_xWindows, static_cast<int>(xBytes));
      if (!s->m_xWindows) return false;
    }

    const int entries = (s->m_scaledWidth + 31) / 32 * 32 + 32;
    for (int c = 0; c < entries; ++c) {
      const int x = (c < s->m_scaledWidth ? c : s->m_scaledWidth) * s->m_xStep;
      s->m_xOffsets[c] = (x >> 16) * 4;
      if (c < s->m_scaledWidth) PutWeight(s->m_xWeights + 8 * c, Weight6(x), 4, pairs);
    }
    if (windows) FillWindows(s, static_cast<int>(xBytes / 8));
    for (int r = 0; r < s->m_scaledHeight; ++r) {
      PutWeight(s->m_yWeights + r * rowBytes, Weight6(r * s->m_yStep), rowBytes / 2, pairs);
    }
    return true;
  }

  // For each run of 4 columns, the 32-bit lane index of each column's pixel
  // pair within the 8 pixels at the run's first x offset. Used by the
  // horizontal pass alone, so for x steps below 1.75 pixels, where the run's
  // pairs always lie within those 8 pixels.
  static void FillWindows(CScale* s, int columns) {
    for (int c = 0; c < columns; c += 4) {
      int32_t lanes[8];
      for (int k = 0; k < 4; ++k) {
        const int d = (s->m_xOffsets[c + k] - s->m_xOffsets[c]) / 4;
        lanes[2 * k] = d & 7;
        lanes[2 * k + 1] = (d + 1) & 7;
      }
      std::memcpy(s->m_xWindows + 8 * c, lanes, sizeof lanes);
    }
  }
};

bool CScale::PrepareBilinearSSE2(CScale* s) { return ScaleTables::Fill(s, ScaleTables::kWords); }
bool CScale::PrepareBilinearSSSE3(CScale* s) {
  return ScaleTables::Fill(s, ScaleTables::kBytePairs);
}
bool CScale::PrepareBilinearAVX2(CScale* s) {
  return ScaleTables::Fill(s, ScaleTables::kBytePairsWindows);
}

}  // namespace NSGRA

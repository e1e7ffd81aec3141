// Preparation routines of the vector kernel pairs: x offsets and 6-bit
// weights, tabulated once per Prepare. Plain code, whatever the kernel.
#include <climits>
#include <cstring>

#include "aligned_buffer.h"
#include "scale.h"
#include "scale_rows.h"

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
    const int64_t xBytes = (int64_t{s->scaled_width_} + 7) / 8 * 64;
    const int64_t yBytes = int64_t{s->scaled_height_} * rowBytes;
    if (xBytes > INT_MAX || yBytes > INT_MAX) return false;
    s->x_weights_ = AlignedAllocZeroed(s->x_weights_, static_cast<int>(xBytes));
    s->y_weights_ = AlignedAllocZeroed(s->y_weights_, static_cast<int>(yBytes));
    if (!s->x_weights_ || !s->y_weights_) return false;
    if (windows) {
      s->x_windows_ = AlignedAllocZeroed(s->x_windows_, static_cast<int>(xBytes));
      if (!s->x_windows_) return false;
    }

    const int entries = (s->scaled_width_ + 31) / 32 * 32 + 32;
    for (int c = 0; c < entries; ++c) {
      const int x = (c < s->scaled_width_ ? c : s->scaled_width_) * s->x_step_;
      s->x_offsets_[c] = (x >> 16) * 4;
      if (c < s->scaled_width_) PutWeight(s->x_weights_ + 8 * c, Weight6(x), 4, pairs);
    }
    if (windows) FillWindows(s, static_cast<int>(xBytes / 8));
    for (int r = 0; r < s->scaled_height_; ++r) {
      PutWeight(s->y_weights_ + r * rowBytes, Weight6(r * s->y_step_), rowBytes / 2, pairs);
    }
    return true;
  }

  // For each run of 4 columns, the 32-bit lane index of each column's pixel
  // pair within the window at the run's first x offset. Used by the
  // horizontal pass alone, so for x steps below kFusedStep: the last column's
  // left pixel lies at most floor(3 x step) + 1 pixels after the first's, and
  // its right pixel must still be in the window.
  static_assert((3 * (int64_t{scale_rows::kFusedStep} - 1) >> 16) + 2 < scale_rows::kWindowPixels,
                "a run of 4 columns below kFusedStep must fit the AVX2 window");
  static void FillWindows(CScale* s, int columns) {
    for (int c = 0; c < columns; c += 4) {
      int32_t lanes[8];
      for (int k = 0; k < 4; ++k) {
        const int d = (s->x_offsets_[c + k] - s->x_offsets_[c]) / 4;
        lanes[2 * k] = d;
        lanes[2 * k + 1] = d + 1;
      }
      std::memcpy(s->x_windows_ + 8 * c, lanes, sizeof lanes);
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

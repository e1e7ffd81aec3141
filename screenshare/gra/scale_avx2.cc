// AVX2 kernel pair: the SSSE3 arithmetic within each 128-bit half, 8 pixels a
// step. Built with -mavx2; everything here is file-local.
#include <immintrin.h>

#include "scale.h"
#include "scale_rows.h"

namespace NSGRA {
namespace {

inline __m256i Load(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline __m256i Lerp6(__m256i interleaved, __m256i weights) {
  return _mm256_srli_epi16(_mm256_maddubs_epi16(interleaved, weights), 6);
}

// Rows a and b blended byte by byte, in place.
inline __m256i Blend(__m256i a, __m256i b, __m256i rowWeights) {
  return _mm256_packus_epi16(Lerp6(_mm256_unpacklo_epi8(a, b), rowWeights),
                             Lerp6(_mm256_unpackhi_epi8(a, b), rowWeights));
}

void Vertical(const uint8_t* a, const uint8_t* b, uint8_t* out, int pixels,
              const uint8_t* weights) {
  const __m256i w = Load(weights);
  for (int i = 0; i < 4 * pixels; i += 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Blend(Load(a + i), Load(b + i), w));
  }
}

// 4 columns from their pixel pairs L0 R0 L1 R1 | L2 R2 L3 R3 (16-bit lanes,
// columns 0, 1 | 2, 3).
inline __m256i FourColumns(__m256i pairs, const uint8_t* weights) {
  const __m256i pairUp = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                          0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  return Lerp6(_mm256_shuffle_epi8(pairs, pairUp), Load(weights));
}

// Columns 0..3 and 4..7 packed into 8 pixels in order.
inline void Store8(uint8_t* out, __m256i first4, __m256i next4) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_permute4x64_epi64(_mm256_packus_epi16(first4, next4), 0xD8));
}

static_assert(sizeof(__m256i) == 4 * scale_rows::kWindowPixels &&
                  sizeof(__m256i) <= scale_rows::kRowLoadBytes,
              "one load is the window, and the row buffer has room for it");

// Each run of 4 columns takes the 8 pixels at its first x offset; the window
// table picks each column's pair out of them (x step below 1.75 pixels).
void Horizontal(const scale_rows::Job& j, const uint8_t* row, uint8_t* out, int count) {
  const int32_t* o = j.xOffsets;
  const uint8_t* windows = j.xWindows;
  const uint8_t* weights = j.xWeights;
  for (int c = 0; c < count; c += 8) {
    const __m256i lo = FourColumns(
        _mm256_permutevar8x32_epi32(Load(row + o[c]), Load(windows + 8 * c)), weights + 8 * c);
    const __m256i hi =
        FourColumns(_mm256_permutevar8x32_epi32(Load(row + o[c + 4]), Load(windows + 8 * c + 32)),
                    weights + 8 * c + 32);
    Store8(out + 4 * c, lo, hi);
  }
}

inline __m128i PixelPairs(const uint8_t* row, int32_t off0, int32_t off1) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off0)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off1)));
}

inline __m256i PixelPairs4(const uint8_t* row, const int32_t* o) {
  return _mm256_setr_m128i(PixelPairs(row, o[0], o[1]), PixelPairs(row, o[2], o[3]));
}

// Both passes for 8 columns at a time. Where the 8 pixel pairs follow one
// another (an x step of 2 pixels) they come in two loads per row.
void Fused(const scale_rows::Job& j, const uint8_t* a, const uint8_t* b,
           const uint8_t* rowWeights, uint8_t* out, int count) {
  const __m256i wy = Load(rowWeights);
  const int32_t* o = j.xOffsets;
  const uint8_t* weights = j.xWeights;
  for (int c = 0; c < count; c += 8) {
    __m256i lo, hi;
    if (o[c + 7] - o[c] == 56) {
      lo = Blend(Load(a + o[c]), Load(b + o[c]), wy);
      hi = Blend(Load(a + o[c] + 32), Load(b + o[c] + 32), wy);
    } else {
      lo = Blend(PixelPairs4(a, o + c), PixelPairs4(b, o + c), wy);
      hi = Blend(PixelPairs4(a, o + c + 4), PixelPairs4(b, o + c + 4), wy);
    }
    Store8(out + 4 * c, FourColumns(lo, weights + 8 * c), FourColumns(hi, weights + 8 * c + 32));
  }
}

}  // namespace

uint8_t* CScale::ScaleBilinearAVX2(CScale* scale, const uint8_t* src, uint8_t* dst,
                                   uint8_t* rowBuffer, int width, int height) {
  const scale_rows::Passes passes{Vertical, 8, 32, Horizontal, Fused, 8};
  return scale_rows::Run(ScaleAccess::MakeJob(scale, src, dst, rowBuffer, width, height), passes);
}

}  // namespace NSGRA

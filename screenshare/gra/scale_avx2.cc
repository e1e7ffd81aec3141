// AVX2 kernel pair: the SSSE3 arithmetic within each 128-bit half, 8 pixels a
// step. Built with -mavx2; everything here is file-local.
#include <immintrin.h>

#include "scale.h"
#include "scale_rows.h"

namespace NSGRA {
namespace {

inline __m256i Lerp6(__m256i interleaved, __m256i weights) {
  return _mm256_srli_epi16(_mm256_maddubs_epi16(interleaved, weights), 6);
}

void Vertical(const uint8_t* a, const uint8_t* b, uint8_t* out, int pixels, const uint8_t* weights) {
  const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights));
  for (int i = 0; i < 4 * pixels; i += 32) {
    const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    const __m256i lo = Lerp6(_mm256_unpacklo_epi8(va, vb), w);
    const __m256i hi = Lerp6(_mm256_unpackhi_epi8(va, vb), w);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
  }
}

inline __m128i PixelPairs(const uint8_t* row, int32_t off0, int32_t off1) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off0)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off1)));
}

// 8 output pixels; the weights of a block of 8 columns lie in the order
// 0, 1, 4, 5 | 2, 3, 6, 7 that the in-lane pack turns back into 0..7.
void Horizontal(const uint8_t* row, uint8_t* out, const int32_t* offsets, const uint8_t* weights,
                int count) {
  const __m256i pairUp = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                          0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  for (int c = 0; c < count; c += 8, weights += 64) {
    const int32_t* o = offsets + c;
    const __m256i p0145 = _mm256_setr_m128i(PixelPairs(row, o[0], o[1]), PixelPairs(row, o[4], o[5]));
    const __m256i p2367 = _mm256_setr_m128i(PixelPairs(row, o[2], o[3]), PixelPairs(row, o[6], o[7]));
    const __m256i lo = Lerp6(_mm256_shuffle_epi8(p0145, pairUp),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights)));
    const __m256i hi = Lerp6(_mm256_shuffle_epi8(p2367, pairUp),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * c), _mm256_packus_epi16(lo, hi));
  }
}

}  // namespace

uint8_t* CScale::ScaleBilinearAVX2(CScale* scale, const uint8_t* src, uint8_t* dst,
                                   uint8_t* rowBuffer, int width, int height) {
  const scale_rows::Passes passes{Vertical, 8, 32, Horizontal, 8};
  return scale_rows::Run(ScaleAccess::MakeJob(scale, src, dst, rowBuffer, width, height), passes);
}

}  // namespace NSGRA

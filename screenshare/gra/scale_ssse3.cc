// SSSE3 kernel pair: bytes of the two pixels interleaved, multiplied as
// unsigned bytes by the pairs (64 - w, w) and summed into 16-bit lanes,
// 4 pixels a step. Built with -mssse3; everything here is file-local.
#include <tmmintrin.h>

#include "scale.h"
#include "scale_rows.h"

namespace NSGRA {
namespace {

inline __m128i Lerp6(__m128i interleaved, __m128i weights) {
  return _mm_srli_epi16(_mm_maddubs_epi16(interleaved, weights), 6);
}

void Vertical(const uint8_t* a, const uint8_t* b, uint8_t* out, int pixels, const uint8_t* weights) {
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights));
  for (int i = 0; i < 4 * pixels; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i lo = Lerp6(_mm_unpacklo_epi8(va, vb), w);
    const __m128i hi = Lerp6(_mm_unpackhi_epi8(va, vb), w);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
}

// Two output pixels: each pairs its pixel and the next channel by channel.
inline __m128i TwoPixels(const uint8_t* row, int32_t off0, int32_t off1, const uint8_t* weights,
                         __m128i pairUp) {
  const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off0));
  const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off1));
  const __m128i pairs = _mm_shuffle_epi8(_mm_unpacklo_epi64(p0, p1), pairUp);
  return Lerp6(pairs, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights)));
}

void Horizontal(const uint8_t* row, uint8_t* out, const int32_t* offsets, const uint8_t* weights,
                int count) {
  const __m128i pairUp = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  for (int c = 0; c < count; c += 4) {
    const __m128i lo = TwoPixels(row, offsets[c], offsets[c + 1], weights + 8 * c, pairUp);
    const __m128i hi = TwoPixels(row, offsets[c + 2], offsets[c + 3], weights + 8 * c + 16, pairUp);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * c), _mm_packus_epi16(lo, hi));
  }
}

}  // namespace

uint8_t* CScale::ScaleBilinearSSSE3(CScale* scale, const uint8_t* src, uint8_t* dst,
                                    uint8_t* rowBuffer, int width, int height) {
  const scale_rows::Passes passes{Vertical, 4, 16, Horizontal, 4};
  return scale_rows::Run(ScaleAccess::MakeJob(scale, src, dst, rowBuffer, width, height), passes);
}

}  // namespace NSGRA

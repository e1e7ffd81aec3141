// SSE2 kernel pair: 16-bit lanes, (B - A) * w + A * 64 >> 6, 4 pixels a step.
// Built with -msse2; everything here is file-local.
#include <emmintrin.h>

#include "scale.h"
#include "scale_rows.h"

namespace NSGRA {
namespace {

inline __m128i Lerp6(__m128i a16, __m128i b16, __m128i w16) {
  return _mm_srai_epi16(
      _mm_add_epi16(_mm_slli_epi16(a16, 6), _mm_mullo_epi16(_mm_sub_epi16(b16, a16), w16)), 6);
}

void Vertical(const uint8_t* a, const uint8_t* b, uint8_t* out, int pixels, const uint8_t* weights) {
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights));
  const __m128i zero = _mm_setzero_si128();
  for (int i = 0; i < 4 * pixels; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i lo = Lerp6(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero), w);
    const __m128i hi = Lerp6(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero), w);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
}

// Two output pixels: each takes its pixel and the next at its x offset.
inline __m128i TwoPixels(const uint8_t* row, int32_t off0, int32_t off1, const uint8_t* weights) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off0));
  const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off1));
  const __m128i left_right = _mm_unpacklo_epi32(p0, p1);  // A0 A1 B0 B1
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights));
  return Lerp6(_mm_unpacklo_epi8(left_right, zero), _mm_unpackhi_epi8(left_right, zero), w);
}

void Horizontal(const uint8_t* row, uint8_t* out, const int32_t* offsets, const uint8_t* weights,
                int count) {
  for (int c = 0; c < count; c += 4) {
    const __m128i lo = TwoPixels(row, offsets[c], offsets[c + 1], weights + 8 * c);
    const __m128i hi = TwoPixels(row, offsets[c + 2], offsets[c + 3], weights + 8 * c + 16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * c), _mm_packus_epi16(lo, hi));
  }
}

}  // namespace

uint8_t* CScale::ScaleBilinearSSE2(CScale* scale, const uint8_t* src, uint8_t* dst,
                                   uint8_t* rowBuffer, int width, int height) {
  const scale_rows::Passes passes{Vertical, 4, 16, Horizontal, 4};
  return scale_rows::Run(ScaleAccess::MakeJob(scale, src, dst, rowBuffer, width, height), passes);
}

}  // namespace NSGRA

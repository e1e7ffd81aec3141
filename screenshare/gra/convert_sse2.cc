// SSE2 kernels: bytes widened to 16 bits, multiplied and added in pairs into
// 32-bit sums, narrowed, added in pairs again. Built with -msse2; everything
// here is file-local.
#include <emmintrin.h>

#include "convert_kernels.h"
#include "convert_pairs128.h"
#include "convert_rows.h"

namespace NSGRA {
namespace {

struct Sse2 {
  // Built inside functions: no vector code runs at start-up.
  static __m128i LumaCoef() { return _mm_setr_epi16(7, 33, 17, 0, 7, 33, 17, 0); }
  static __m128i CbCoef() { return _mm_setr_epi16(29, -19, -10, 0, 29, -19, -10, 0); }
  static __m128i CrCoef() { return _mm_setr_epi16(-5, -24, 29, 0, -5, -24, 29, 0); }

  static __m128i Sums8(__m128i p0, __m128i p1, __m128i coef) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i a = _mm_madd_epi16(_mm_unpacklo_epi8(p0, zero), coef);
    const __m128i b = _mm_madd_epi16(_mm_unpackhi_epi8(p0, zero), coef);
    const __m128i c = _mm_madd_epi16(_mm_unpacklo_epi8(p1, zero), coef);
    const __m128i d = _mm_madd_epi16(_mm_unpackhi_epi8(p1, zero), coef);
    const __m128i s0 = _mm_madd_epi16(_mm_packs_epi32(a, b), ones);
    const __m128i s1 = _mm_madd_epi16(_mm_packs_epi32(c, d), ones);
    return _mm_packs_epi32(s0, s1);
  }
};

using Rows = Pairs128<Sse2>;

// 8 pixels a step: 16-bit multiplies, each chroma sample used for two pixels.
void ToBGRA(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  for (int x = 0; x < count; x += 8, dst += 32) {
    const __m128i luma = Rows::ScaledLuma8(y + x);
    __m128i cb = _mm_loadu_si32(u + x / 2);
    __m128i cr = _mm_loadu_si32(v + x / 2);
    cb = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi8(cb, cb), zero), half);
    cr = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi8(cr, cr), zero), half);
    // Blue may pass 32767; the saturating add still ends at 255.
    const __m128i b = _mm_adds_epi16(luma, _mm_mullo_epi16(cb, _mm_set1_epi16(130)));
    const __m128i g = _mm_sub_epi16(_mm_sub_epi16(luma, _mm_mullo_epi16(cb, _mm_set1_epi16(26))),
                                    _mm_mullo_epi16(cr, _mm_set1_epi16(53)));
    const __m128i r = _mm_add_epi16(luma, _mm_mullo_epi16(cr, _mm_set1_epi16(103)));
    Rows::StoreBGRA8(dst, _mm_srai_epi16(b, 6), _mm_srai_epi16(g, 6), _mm_srai_epi16(r, 6));
  }
}

}  // namespace

void BGRAToI420_SSE2(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
                     int uStride, uint8_t* v, int vStride, int width, int height) {
  rows::BGRAToI420(src, srcStride, y, yStride, u, uStride, v, vStride, width, height,
                   Rows::PairToI420, 32);
}

void BGRAToNV12_SSE2(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* uv,
                     int uvStride, int width, int height) {
  rows::BGRAToNV12(src, srcStride, y, yStride, uv, uvStride, width, height, Rows::PairToNV12, 32);
}

void I420ToBGRA_SSE2(const uint8_t* y, int yStride, const uint8_t* u, int uStride,
                     const uint8_t* v, int vStride, uint8_t* dst, int dstStride, int width,
                     int height) {
  rows::I420ToBGRA(y, yStride, u, uStride, v, vStride, dst, dstStride, width, height, ToBGRA, 8);
}

}  // namespace NSGRA

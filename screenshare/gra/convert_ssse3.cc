// SSSE3 kernels: unsigned-by-signed byte multiply-add, then a horizontal add.
// Built with -mssse3; everything here is file-local.
#include <tmmintrin.h>

#include "convert_kernels.h"
#include "convert_pairs128.h"
#include "convert_rows.h"

namespace NSGRA {
namespace {

struct Ssse3 {
  // Coefficient bytes per pixel; built inside functions, not at start-up.
  static __m128i LumaCoef() { return _mm_set1_epi32(0x00112107); }  // 7, 33, 17, 0
  static __m128i CbCoef() { return _mm_set1_epi32(0x00F6ED1D); }    // 29, -19, -10, 0
  static __m128i CrCoef() { return _mm_set1_epi32(0x001DE8FB); }    // -5, -24, 29, 0

  static __m128i Sums8(__m128i p0, __m128i p1, __m128i coef) {
    return _mm_hadd_epi16(_mm_maddubs_epi16(p0, coef), _mm_maddubs_epi16(p1, coef));
  }
};

using Rows = Pairs128<Ssse3>;

// 8 pixels a step: U' and V' interleaved as signed bytes, each pair used for
// two pixels, multiplied-added with (130, 0), (26, 53) and (0, 103).
void ToBGRA(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int count) {
  const __m128i blueCoef = _mm_set1_epi16(130);            // bytes 130, 0
  const __m128i greenCoef = _mm_set1_epi16(26 | 53 << 8);  // bytes 26, 53
  const __m128i redCoef = _mm_set1_epi16(103 << 8);        // bytes 0, 103
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  for (int x = 0; x < count; x += 8, dst += 32) {
    const __m128i luma = Rows::ScaledLuma8(y + x);
    __m128i uv = _mm_unpacklo_epi8(_mm_loadu_si32(u + x / 2), _mm_loadu_si32(v + x / 2));
    uv = _mm_xor_si128(_mm_unpacklo_epi16(uv, uv), flip);
    // Blue may pass 32767; the saturating add still ends at 255.
    const __m128i b = _mm_adds_epi16(luma, _mm_maddubs_epi16(blueCoef, uv));
    const __m128i g = _mm_sub_epi16(luma, _mm_maddubs_epi16(greenCoef, uv));
    const __m128i r = _mm_add_epi16(luma, _mm_maddubs_epi16(redCoef, uv));
    Rows::StoreBGRA8(dst, _mm_srai_epi16(b, 6), _mm_srai_epi16(g, 6), _mm_srai_epi16(r, 6));
  }
}

}  // namespace

void BGRAToI420_SSSE3(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
                      int uStride, uint8_t* v, int vStride, int width, int height) {
  rows::BGRAToI420(src, srcStride, y, yStride, u, uStride, v, vStride, width, height,
                   Rows::PairToI420, 32);
}

void BGRAToNV12_SSSE3(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* uv,
                      int uvStride, int width, int height) {
  rows::BGRAToNV12(src, srcStride, y, yStride, uv, uvStride, width, height, Rows::PairToNV12, 32);
}

void I420ToBGRA_SSSE3(const uint8_t* y, int yStride, const uint8_t* u, int uStride,
                      const uint8_t* v, int vStride, uint8_t* dst, int dstStride, int width,
                      int height) {
  rows::I420ToBGRA(y, yStride, u, uStride, v, vStride, dst, dstStride, width, height, ToBGRA, 8);
}

}  // namespace NSGRA

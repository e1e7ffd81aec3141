// AVX2 kernels: the SSSE3 arithmetic on 256-bit registers, with the results
// put back into pixel order across the two 128-bit halves before they are
// stored. Built with -mavx2; everything here is file-local.
#include <immintrin.h>

#include "convert_kernels.h"
#include "convert_rows.h"

namespace NSGRA {
namespace {

inline __m256i Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Sums of 16 pixels (two registers of 8), 16-bit, in the order
// 0-3, 8-11 | 4-7, 12-15 that the in-lane horizontal add leaves.
inline __m256i Sums16(__m256i p0, __m256i p1, __m256i coef) {
  return _mm256_hadd_epi16(_mm256_maddubs_epi16(p0, coef), _mm256_maddubs_epi16(p1, coef));
}

// 32 bytes in pixel order from two registers of Sums16 after the pack.
inline __m256i InOrder(__m256i packed) {
  return _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}
inline __m256i PackInOrder(__m256i a, __m256i b) { return InOrder(_mm256_packus_epi16(a, b)); }

// Chroma: (sum >> 6) lies in -116..115, so a signed pack and flipping the top
// bit add the 128 without saturating.
inline __m256i PackChroma(__m256i a, __m256i b) {
  return _mm256_xor_si256(InOrder(_mm256_packs_epi16(a, b)), _mm256_set1_epi8(static_cast<char>(0x80)));
}

inline __m256i Shift6(__m256i sums) { return _mm256_srai_epi16(sums, 6); }

// Pixels 0, 2, ..., 14 of two registers of 8, in order.
inline __m256i Evens(__m256i p0, __m256i p1) {
  const __m256i e = _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(p0), _mm256_castsi256_ps(p1), _MM_SHUFFLE(2, 0, 2, 0)));
  return _mm256_permute4x64_epi64(e, _MM_SHUFFLE(3, 1, 2, 0));
}

void Luma64(const uint8_t* s, uint8_t* y) {
  const __m256i bias = _mm256_set1_epi8(16);  // added after the pack: Y <= 243
  const __m256i coef = _mm256_set1_epi32(0x00112107);  // 7, 33, 17, 0
  for (int k = 0; k < 2; ++k, s += 128, y += 32) {
    const __m256i a = Shift6(Sums16(Load(s), Load(s + 32), coef));
    const __m256i b = Shift6(Sums16(Load(s + 64), Load(s + 96), coef));
    Store(y, _mm256_add_epi8(PackInOrder(a, b), bias));
  }
}

// U and V of pixels 0, 2, ..., 62.
void Chroma64(const uint8_t* s, __m256i* u, __m256i* v) {
  const __m256i cbCoef = _mm256_set1_epi32(0x00F6ED1D);  // 29, -19, -10, 0
  const __m256i crCoef = _mm256_set1_epi32(0x001DE8FB);  // -5, -24, 29, 0
  const __m256i e0 = Evens(Load(s), Load(s + 32));
  const __m256i e1 = Evens(Load(s + 64), Load(s + 96));
  const __m256i e2 = Evens(Load(s + 128), Load(s + 160));
  const __m256i e3 = Evens(Load(s + 192), Load(s + 224));
  *u = PackChroma(Shift6(Sums16(e0, e1, cbCoef)), Shift6(Sums16(e2, e3, cbCoef)));
  *v = PackChroma(Shift6(Sums16(e0, e1, crCoef)), Shift6(Sums16(e2, e3, crCoef)));
}

void PairToI420(const uint8_t* s0, const uint8_t* s1, uint8_t* y0, uint8_t* y1, uint8_t* u,
                uint8_t* v, int count) {
  for (int x = 0; x < count; x += 64) {
    __m256i cb, cr;
    Luma64(s0 + 4 * x, y0 + x);
    Chroma64(s0 + 4 * x, &cb, &cr);
    Store(u + x / 2, cb);
    Store(v + x / 2, cr);
    Luma64(s1 + 4 * x, y1 + x);
  }
}

void PairToNV12(const uint8_t* s0, const uint8_t* s1, uint8_t* y0, uint8_t* y1, uint8_t* uv,
                int count) {
  for (int x = 0; x < count; x += 64) {
    __m256i cb, cr;
    Chroma64(s0 + 4 * x, &cb, &cr);
    Luma64(s1 + 4 * x, y1 + x);
    Luma64(s0 + 4 * x, y0 + x);
    const __m256i lo = _mm256_unpacklo_epi8(cb, cr);  // pairs 0-7 | 16-23
    const __m256i hi = _mm256_unpackhi_epi8(cb, cr);  // pairs 8-15 | 24-31
    Store(uv + x, _mm256_permute2x128_si256(lo, hi, 0x20));
    Store(uv + x + 32, _mm256_permute2x128_si256(lo, hi, 0x31));
  }
}

// 16 pixels a step, as the SSSE3 kernel.
void ToBGRA(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int count) {
  const __m256i blueCoef = _mm256_set1_epi16(130);            // bytes 130, 0
  const __m256i greenCoef = _mm256_set1_epi16(26 | 53 << 8);  // bytes 26, 53
  const __m256i redCoef = _mm256_set1_epi16(103 << 8);        // bytes 0, 103
  const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i zero = _mm256_setzero_si256();
  for (int x = 0; x < count; x += 16, dst += 64) {
    const __m256i luma = _mm256_mullo_epi16(
        _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x))),
                         _mm256_set1_epi16(16)),
        _mm256_set1_epi16(75));
    // U, V pairs 0-3 | 4-7, each pair twice (it serves two pixels).
    const __m128i uv8 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + x / 2)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + x / 2)));
    const __m256i halves = _mm256_permute4x64_epi64(_mm256_castsi128_si256(uv8), 0x50);
    const __m256i uv = _mm256_xor_si256(_mm256_unpacklo_epi16(halves, halves), flip);
    // Blue may pass 32767; the saturating add still ends at 255.
    const __m256i b = _mm256_srai_epi16(_mm256_adds_epi16(luma, _mm256_maddubs_epi16(blueCoef, uv)), 6);
    const __m256i g = _mm256_srai_epi16(_mm256_sub_epi16(luma, _mm256_maddubs_epi16(greenCoef, uv)), 6);
    const __m256i r = _mm256_srai_epi16(_mm256_add_epi16(luma, _mm256_maddubs_epi16(redCoef, uv)), 6);
    const __m256i br = _mm256_packus_epi16(b, r);     // B 0-7, R 0-7 | B 8-15, R 8-15
    const __m256i g0 = _mm256_packus_epi16(g, zero);  // G 0-7, 0 | G 8-15, 0
    const __m256i bg = _mm256_unpacklo_epi8(br, g0);
    const __m256i r0 = _mm256_unpackhi_epi8(br, g0);
    const __m256i lo = _mm256_unpacklo_epi16(bg, r0);  // pixels 0-3 | 8-11
    const __m256i hi = _mm256_unpackhi_epi16(bg, r0);  // pixels 4-7 | 12-15
    Store(dst, _mm256_permute2x128_si256(lo, hi, 0x20));
    Store(dst + 32, _mm256_permute2x128_si256(lo, hi, 0x31));
  }
}

}  // namespace

void BGRAToI420_AVX2(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
                     int uStride, uint8_t* v, int vStride, int width, int height) {
  rows::BGRAToI420(src, srcStride, y, yStride, u, uStride, v, vStride, width, height, PairToI420, 64);
}

void BGRAToNV12_AVX2(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* uv,
                     int uvStride, int width, int height) {
  rows::BGRAToNV12(src, srcStride, y, yStride, uv, uvStride, width, height, PairToNV12, 64);
}

void I420ToBGRA_AVX2(const uint8_t* y, int yStride, const uint8_t* u, int uStride,
                     const uint8_t* v, int vStride, uint8_t* dst, int dstStride, int width,
                     int height) {
  rows::I420ToBGRA(y, yStride, u, uStride, v, vStride, dst, dstStride, width, height, ToBGRA, 16);
}

}  // namespace NSGRA

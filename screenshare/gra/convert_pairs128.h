// Row-pair loops of the 128-bit BGRA-to-YUV kernels, written once over an
// instruction set's way of forming the sums (Isa::Sums8 and its coefficient
// registers). Internal linkage: each kernel file gets its own copy, built
// with its own flags.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace NSGRA {
namespace {

template <typename Isa>
struct Pairs128 {
  static __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

  static __m128i Shift6(__m128i sums) { return _mm_srai_epi16(sums, 6); }

  // Chroma: (sum >> 6) lies in -116..115, so a signed pack and flipping the
  // top bit add the 128 without saturating.
  static __m128i PackChroma(__m128i a, __m128i b) {
    return _mm_xor_si128(_mm_packs_epi16(a, b), _mm_set1_epi8(static_cast<char>(0x80)));
  }

  // Pixels 0, 2, 4 and 6 of two registers.
  static __m128i Evens(__m128i p0, __m128i p1) {
    return _mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(p0), _mm_castsi128_ps(p1), _MM_SHUFFLE(2, 0, 2, 0)));
  }

  static void Luma32(const uint8_t* s, uint8_t* y) {
    const __m128i bias = _mm_set1_epi8(16);  // added after the pack: Y <= 243
    const __m128i coef = Isa::LumaCoef();
    for (int k = 0; k < 2; ++k, s += 64, y += 16) {
      const __m128i a = Shift6(Isa::Sums8(Load(s), Load(s + 16), coef));
      const __m128i b = Shift6(Isa::Sums8(Load(s + 32), Load(s + 48), coef));
      Store(y, _mm_add_epi8(_mm_packus_epi16(a, b), bias));
    }
  }

  // U and V of pixels 0, 2, ..., 30.
  static void Chroma32(const uint8_t* s, __m128i* u, __m128i* v) {
    const __m128i e0 = Evens(Load(s), Load(s + 16));
    const __m128i e1 = Evens(Load(s + 32), Load(s + 48));
    const __m128i e2 = Evens(Load(s + 64), Load(s + 80));
    const __m128i e3 = Evens(Load(s + 96), Load(s + 112));
    const __m128i cb = Isa::CbCoef();
    const __m128i cr = Isa::CrCoef();
    *u = PackChroma(Shift6(Isa::Sums8(e0, e1, cb)), Shift6(Isa::Sums8(e2, e3, cb)));
    *v = PackChroma(Shift6(Isa::Sums8(e0, e1, cr)), Shift6(Isa::Sums8(e2, e3, cr)));
  }

  static void PairToI420(const uint8_t* s0, const uint8_t* s1, uint8_t* y0, uint8_t* y1,
                         uint8_t* u, uint8_t* v, int count) {
    for (int x = 0; x < count; x += 32) {
      __m128i cb, cr;
      Chroma32(s0 + 4 * x, &cb, &cr);
      Luma32(s1 + 4 * x, y1 + x);
      Luma32(s0 + 4 * x, y0 + x);
      Store(u + x / 2, cb);
      Store(v + x / 2, cr);
    }
  }

  static void PairToNV12(const uint8_t* s0, const uint8_t* s1, uint8_t* y0, uint8_t* y1,
                         uint8_t* uv, int count) {
    for (int x = 0; x < count; x += 32) {
      __m128i cb, cr;
      Chroma32(s0 + 4 * x, &cb, &cr);
      Luma32(s1 + 4 * x, y1 + x);
      Luma32(s0 + 4 * x, y0 + x);
      Store(uv + x, _mm_unpacklo_epi8(cb, cr));
      Store(uv + x + 16, _mm_unpackhi_epi8(cb, cr));
    }
  }

  // The BGRA store of 8 pixels from 16-bit blue, green and red (already >> 6).
  static void StoreBGRA8(uint8_t* dst, __m128i b, __m128i g, __m128i r) {
    const __m128i br = _mm_packus_epi16(b, r);                     // B 0-7, R 0-7
    const __m128i g0 = _mm_packus_epi16(g, _mm_setzero_si128());  // G 0-7, 0
    const __m128i bg = _mm_unpacklo_epi8(br, g0);
    const __m128i r0 = _mm_unpackhi_epi8(br, g0);
    Store(dst, _mm_unpacklo_epi16(bg, r0));
    Store(dst + 16, _mm_unpackhi_epi16(bg, r0));
  }

  // 75 * (Y - 16) of 8 luma samples.
  static __m128i ScaledLuma8(const uint8_t* y) {
    const __m128i y16 =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)), _mm_setzero_si128());
    return _mm_mullo_epi16(_mm_sub_epi16(y16, _mm_set1_epi16(16)), _mm_set1_epi16(75));
  }
};

}  // namespace
}  // namespace NSGRA

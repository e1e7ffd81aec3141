// SSE2 kernel pair: 16-bit lanes, A + ((B - A) * w >> 6) with an arithmetic
// shift (the same as (B - A) * w + A * 64 >> 6), 4 pixels a step. Built with
// -msse2; everything here is file-local.
#include <emmintrin.h>

#include "scale.h"
#include "scale_rows.h"

namespace NSGRA {
namespace {

inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

inline __m128i LoadPixelPair(const uint8_t* p) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

inline __m128i Lerp6(__m128i a16, __m128i b16, __m128i w16) {
  return _mm_add_epi16(a16, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b16, a16), w16), 6));
}

inline __m128i Low16(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline __m128i High16(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }

void Vertical(const uint8_t* a, const uint8_t* b, uint8_t* out, int pixels,
              const uint8_t* weights) {
  const __m128i w = Load(weights);
  for (int i = 0; i < 4 * pixels; i += 16) {
    const __m128i va = Load(a + i);
    const __m128i vb = Load(b + i);
    const __m128i lo = Lerp6(Low16(va), Low16(vb), w);
    const __m128i hi = Lerp6(High16(va), High16(vb), w);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
}

// The pixel pairs of two columns regrouped as L0 L1 R0 R1.
inline __m128i LeftsRights(const uint8_t* row, int32_t off0, int32_t off1) {
  return _mm_unpacklo_epi32(LoadPixelPair(row + off0), LoadPixelPair(row + off1));
}

// Two output pixels from their blended pixel pairs, L0 L1 R0 R1.
inline __m128i TwoColumns(__m128i pairs, const uint8_t* weights) {
  return Lerp6(Low16(pairs), High16(pairs), Load(weights));
}

static_assert(8 <= scale_rows::kRowLoadBytes, "the row buffer has room for a pixel pair");

void Horizontal(const scale_rows::Job& j, const uint8_t* row, uint8_t* out, int count) {
  const int32_t* o = j.xOffsets;
  const uint8_t* weights = j.xWeights;
  for (int c = 0; c < count; c += 4) {
    const __m128i lo = TwoColumns(LeftsRights(row, o[c], o[c + 1]), weights + 8 * c);
    const __m128i hi = TwoColumns(LeftsRights(row, o[c + 2], o[c + 3]), weights + 8 * c + 16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * c), _mm_packus_epi16(lo, hi));
  }
}

// Two columns from rows a and b: their pairs L0 L1 R0 R1 blended vertically
// (16-bit lanes), then each left pixel with its right one.
inline __m128i FusedTwoColumns(__m128i pa, __m128i pb, __m128i wy, const uint8_t* weights) {
  const __m128i lefts = Lerp6(Low16(pa), Low16(pb), wy);
  const __m128i rights = Lerp6(High16(pa), High16(pb), wy);
  return Lerp6(lefts, rights, Load(weights));
}

// Two columns whose pixel pairs follow one another, L0 R0 L1 R1 at p.
inline __m128i Contiguous(const uint8_t* p) {
  return _mm_shuffle_epi32(Load(p), _MM_SHUFFLE(3, 1, 2, 0));
}

// Both passes for 4 columns at a time. Where the 4 pixel pairs follow one
// another (an x step of 2 pixels) they come in two loads per row.
void Fused(const scale_rows::Job& j, const uint8_t* a, const uint8_t* b,
           const uint8_t* rowWeights, uint8_t* out, int count) {
  const __m128i wy = Load(rowWeights);
  const int32_t* o = j.xOffsets;
  const uint8_t* weights = j.xWeights;
  for (int c = 0; c < count; c += 4) {
    __m128i lo, hi;
    if (o[c + 3] - o[c] == 24) {
      lo = FusedTwoColumns(Contiguous(a + o[c]), Contiguous(b + o[c]), wy, weights + 8 * c);
      hi = FusedTwoColumns(Contiguous(a + o[c] + 16), Contiguous(b + o[c] + 16), wy,
                           weights + 8 * c + 16);
    } else {
      lo = FusedTwoColumns(LeftsRights(a, o[c], o[c + 1]), LeftsRights(b, o[c], o[c + 1]), wy,
                           weights + 8 * c);
      hi = FusedTwoColumns(LeftsRights(a, o[c + 2], o[c + 3]), LeftsRights(b, o[c + 2], o[c + 3]),
                           wy, weights + 8 * c + 16);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * c), _mm_packus_epi16(lo, hi));
  }
}

}  // namespace

uint8_t* CScale::ScaleBilinearSSE2(CScale* scale, const uint8_t* src, uint8_t* dst,
                                   uint8_t* rowBuffer, int width, int height) {
  const scale_rows::Passes passes{Vertical, 4, 16, Horizontal, Fused, 4};
  return scale_rows::Run(ScaleAccess::MakeJob(scale, src, dst, rowBuffer, width, height), passes);
}

}  // namespace NSGRA

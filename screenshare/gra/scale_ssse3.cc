// SSSE3 kernel pair: bytes of the two pixels interleaved, multiplied as
// unsigned bytes by the pairs (64 - w, w) and summed into 16-bit lanes,
// 4 pixels a step. Built with -mssse3; everything here is file-local.
#include <tmmintrin.h>

#include "scale.h"
#include "scale_rows.h"

namespace NSGRA {
namespace {

inline __m128i Load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i Lerp6(__m128i interleaved, __m128i weights) {
  return _mm_srli_epi16(_mm_maddubs_epi16(interleaved, weights), 6);
}

// Rows a and b blended byte by byte, in place.
inline __m128i Blend(__m128i a, __m128i b, __m128i rowWeights) {
  return _mm_packus_epi16(Lerp6(_mm_unpacklo_epi8(a, b), rowWeights),
                          Lerp6(_mm_unpackhi_epi8(a, b), rowWeights));
}

void Vertical(const uint8_t* a, const uint8_t* b, uint8_t* out, int pixels,
              const uint8_t* weights) {
  const __m128i w = Load(weights);
  for (int i = 0; i < 4 * pixels; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Blend(Load(a + i), Load(b + i), w));
  }
}

// 2 output pixels (16-bit lanes) from their pixel pairs L0 R0 L1 R1: each
// left pixel's bytes paired with its right one's channel by channel.
inline __m128i TwoColumns(__m128i pairs, const uint8_t* weights) {
  const __m128i pairUp = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  return Lerp6(_mm_shuffle_epi8(pairs, pairUp), Load(weights));
}

inline __m128i PixelPairs(const uint8_t* row, int32_t off0, int32_t off1) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off0)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + off1)));
}

static_assert(8 <= scale_rows::kRowLoadBytes, "the row buffer has room for a pixel pair");

// Each output pixel takes its pixel pair at its x offset.
void Horizontal(const scale_rows::Job& j, const uint8_t* row, uint8_t* out, int count) {
  const int32_t* o = j.xOffsets;
  const uint8_t* weights = j.xWeights;
  for (int c = 0; c < count; c += 4) {
    const __m128i lo = TwoColumns(PixelPairs(row, o[c], o[c + 1]), weights + 8 * c);
    const __m128i hi = TwoColumns(PixelPairs(row, o[c + 2], o[c + 3]), weights + 8 * c + 16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * c), _mm_packus_epi16(lo, hi));
  }
}

// Both passes for 4 columns at a time. Where the 4 pixel pairs follow one
// another (an x step of 2 pixels) they come in two loads per row.
void Fused(const scale_rows::Job& j, const uint8_t* a, const uint8_t* b, const uint8_t* rowWeights,
           uint8_t* out, int count) {
  const __m128i wy = Load(rowWeights);
  const int32_t* o = j.xOffsets;
  const uint8_t* weights = j.xWeights;
  for (int c = 0; c < count; c += 4) {
    __m128i lo, hi;
    if (o[c + 3] - o[c] == 24) {
      lo = Blend(Load(a + o[c]), Load(b + o[c]), wy);
      hi = Blend(Load(a + o[c] + 16), Load(b + o[c] + 16), wy);
    } else {
      lo = Blend(PixelPairs(a, o[c], o[c + 1]), PixelPairs(b, o[c], o[c + 1]), wy);
      hi = Blend(PixelPairs(a, o[c + 2], o[c + 3]), PixelPairs(b, o[c + 2], o[c + 3]), wy);
    }
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(out + 4 * c),
        _mm_packus_epi16(TwoColumns(lo, weights + 8 * c), TwoColumns(hi, weights + 8 * c + 16)));
  }
}

}  // namespace

uint8_t* CScale::ScaleBilinearSSSE3(CScale* scale, const uint8_t* src, uint8_t* dst,
                                    uint8_t* rowBuffer, int width, int height) {
  const scale_rows::Passes passes{Vertical, 4, 16, Horizontal, Fused, 4};
  return scale_rows::Run(ScaleAccess::MakeJob(scale, src, dst, rowBuffer, width, height), passes);
}

}  // namespace NSGRA

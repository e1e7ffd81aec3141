#include "convert.h"

#include "convert_kernels.h"
#include "cpu_features.h"

namespace NSGRA {
namespace {

// Portable until GRA_Init, so a conversion before it still works.
BGRAToI420Fn g_bgraToI420 = BGRAToI420_Portable;
BGRAToNV12Fn g_bgraToNV12 = BGRAToNV12_Portable;
I420ToBGRAFn g_i420ToBgra = I420ToBGRA_Portable;

// The most advanced of the four that the processor has.
template <typename Fn>
Fn Choose(Fn portable, Fn sse2, Fn ssse3, Fn avx2) {
  Fn chosen = portable;
  if (GetCpuFeatures(kCpuSSE2)) chosen = sse2;
  if (GetCpuFeatures(kCpuSSSE3)) chosen = ssse3;
  if (GetCpuFeatures(kCpuAVX2)) chosen = avx2;
  return chosen;
}

}  // namespace

void BGRAToI420(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
                int uStride, uint8_t* v, int vStride, int width, int height) {
  g_bgraToI420(src, srcStride, y, yStride, u, uStride, v, vStride, width, height);
}

void BGRAToNV12(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* uv,
                int uvStride, int width, int height) {
  g_bgraToNV12(src, srcStride, y, yStride, uv, uvStride, width, height);
}

void I420ToBGRA(const uint8_t* y, int yStride, const uint8_t* u, int uStride, const uint8_t* v,
                int vStride, uint8_t* dst, int dstStride, int width, int height) {
  g_i420ToBgra(y, yStride, u, uStride, v, vStride, dst, dstStride, width, height);
}

}  // namespace NSGRA

void GRA_Init() {
  using namespace NSGRA;
  g_bgraToI420 = Choose<BGRAToI420Fn>(BGRAToI420_Portable, BGRAToI420_SSE2, BGRAToI420_SSSE3,
                                      BGRAToI420_AVX2);
  g_bgraToNV12 = Choose<BGRAToNV12Fn>(BGRAToNV12_Portable, BGRAToNV12_SSE2, BGRAToNV12_SSSE3,
                                      BGRAToNV12_AVX2);
  g_i420ToBgra = Choose<I420ToBGRAFn>(I420ToBGRA_Portable, I420ToBGRA_SSE2, I420ToBGRA_SSSE3,
                                      I420ToBGRA_AVX2);
}

// Every variant of the conversions, one calling form per conversion. The
// portable kernels use 8-bit coefficients; the vector kernels 6-bit ones and
// agree with one another byte for byte.
#pragma once

#include <cstdint>

namespace NSGRA {

using BGRAToI420Fn = void (*)(const uint8_t* src, int srcStride, uint8_t* y, int yStride,
                              uint8_t* u, int uStride, uint8_t* v, int vStride, int width,
                              int height);
using BGRAToNV12Fn = void (*)(const uint8_t* src, int srcStride, uint8_t* y, int yStride,
                              uint8_t* uv, int uvStride, int width, int height);
using I420ToBGRAFn = void (*)(const uint8_t* y, int yStride, const uint8_t* u, int uStride,
                              const uint8_t* v, int vStride, uint8_t* dst, int dstStride,
                              int width, int height);

#define NSGRA_DECLARE_CONVERT_KERNELS(suffix)                                                   \
  void BGRAToI420_##suffix(const uint8_t* src, int srcStride, uint8_t* y, int yStride,         \
                           uint8_t* u, int uStride, uint8_t* v, int vStride, int width,        \
                           int height);                                                         \
  void BGRAToNV12_##suffix(const uint8_t* src, int srcStride, uint8_t* y, int yStride,         \
                           uint8_t* uv, int uvStride, int width, int height);                  \
  void I420ToBGRA_##suffix(const uint8_t* y, int yStride, const uint8_t* u, int uStride,       \
                           const uint8_t* v, int vStride, uint8_t* dst, int dstStride,         \
                           int width, int height);

NSGRA_DECLARE_CONVERT_KERNELS(Portable)
NSGRA_DECLARE_CONVERT_KERNELS(SSE2)
NSGRA_DECLARE_CONVERT_KERNELS(SSSE3)
NSGRA_DECLARE_CONVERT_KERNELS(AVX2)

#undef NSGRA_DECLARE_CONVERT_KERNELS

}  // namespace NSGRA

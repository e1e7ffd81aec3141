// BGRA <-> I420 / NV12 conversion through kernels chosen once by processor.
// BGRA: bytes blue, green, red, fourth byte per pixel. I420: Y plane, then U
// and V planes of ceil(width / 2) x ceil(height / 2) samples. NV12: Y plane
// and one plane of U, V pairs. Strides count bytes. A width or height of 0 or
// less converts nothing.
#pragma once

#include <cstdint>

// Chooses the most advanced kernel of each conversion (portable until then).
// Call once, before any conversion may run on another thread.
void GRA_Init();

namespace NSGRA {

void BGRAToI420(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
                int uStride, uint8_t* v, int vStride, int width, int height);

void BGRAToNV12(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* uv,
                int uvStride, int width, int height);

void I420ToBGRA(const uint8_t* y, int yStride, const uint8_t* u, int uStride, const uint8_t* v,
                int vStride, uint8_t* dst, int dstStride, int width, int height);

}  // namespace NSGRA

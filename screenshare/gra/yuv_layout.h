// Where the planes of an I420 or NV12 image lie in one buffer.
#pragma once

#include <cstdint>

namespace NSGRA {

enum YuvFormat { kYuvI420 = 1, kYuvNV12 = 2 };

// Fills planes (Y, U, V for I420; Y, UV, null for NV12) and strides for a
// width x height image starting at base, and returns its size in bytes. The
// luma stride is the width, rounded up to even, rounded up to a multiple of
// alignment; chroma planes have ceil(height / 2) rows. A null base only asks
// for the size. An unknown format, a negative size, an alignment below 1 or a
// size past 2^31 - 1 bytes returns 0 and leaves planes and strides alone.
int GetYuvLayout(uint8_t* base, uint8_t* planes[3], int strides[3], int width, int height,
                 int format, int alignment);

}  // namespace NSGRA

// Sizes and checksums of I420 frames.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace rtc_standin {

// Bytes of a packed I420 image: width x height of Y, then two chroma planes
// of the halves rounded up. 0 for a size that is not positive or too large.
size_t I420Size(int width, int height);

// CRC-32 (IEEE), continued from `crc` (0 to start).
uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

}  // namespace rtc_standin

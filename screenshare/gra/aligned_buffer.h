// 32-byte aligned heap buffers that remember their size, with 992 bytes of
// slack after the payload for group-wise reads past the last entry.
#pragma once

#include <cstdint>

namespace NSGRA {

// A buffer of `size` payload bytes. `buffer` (may be null) is handed back as
// it is, content kept, when its size equals `size`; otherwise it is released
// and a new one made, its content undefined. A negative size, a size whose
// block would pass 2^31 - 1 bytes, or a failed allocation releases `buffer`
// and returns null.
uint8_t* AlignedAlloc(uint8_t* buffer, int size);

// As AlignedAlloc, but the payload and the slack after it come back zeroed.
uint8_t* AlignedAllocZeroed(uint8_t* buffer, int size);

// Releases a buffer of the two above; null is ignored.
void AlignedFree(uint8_t* buffer);

}  // namespace NSGRA

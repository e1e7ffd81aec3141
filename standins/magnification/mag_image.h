// The image a magnifier hands to its callback.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <vector>

namespace mag_standin {

// The BGRA pixels of `source` (one word a pixel, rows packed), as the test
// chose them: the test pattern of the screen points or a solid colour.
std::vector<uint32_t> SourceImage(const RECT& source);

}  // namespace mag_standin

#include "aligned_buffer.h"

#include <malloc.h>

#include <climits>
#include <cstring>

namespace NSGRA {
namespace {

constexpr int kHeader = 32;   // the size lives in the block's first word
constexpr int kExtra = 1024;  // header and slack
constexpr int kSlack = kExtra - kHeader;

int RecordedSize(const uint8_t* buffer) {
  int32_t size;
  std::memcpy(&size, buffer - kHeader, sizeof size);
  return size;
}

uint8_t* Allocate(uint8_t* buffer, int size, bool zeroed) {
  if (buffer && size >= 0 && RecordedSize(buffer) == size) {
    if (zeroed) std::memset(buffer, 0, static_cast<size_t>(size) + kSlack);
    return buffer;
  }
  AlignedFree(buffer);
  if (size < 0 || size > INT_MAX - kExtra) return nullptr;
  const size_t blockSize = static_cast<size_t>(size) + kExtra;
  auto* block = static_cast<uint8_t*>(_aligned_malloc(blockSize, 32));
  if (!block) return nullptr;
  if (zeroed) std::memset(block, 0, blockSize);
  const int32_t recorded = size;
  std::memcpy(block, &recorded, sizeof recorded);
  return block + kHeader;
}

}  // namespace

uint8_t* AlignedAlloc(uint8_t* buffer, int size) { return Allocate(buffer, size, false); }

uint8_t* AlignedAllocZeroed(uint8_t* buffer, int size) { return Allocate(buffer, size, true); }

void AlignedFree(uint8_t* buffer) {
  if (buffer) _aligned_free(buffer - kHeader);
}

}  // namespace NSGRA

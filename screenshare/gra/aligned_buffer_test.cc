#include "aligned_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "aligned_malloc_wrap.h"

// This program wraps _aligned_malloc's import pointer: a test can make it fail.
bool g_refuse_allocations = false;
void* RefusingAlignedMalloc(size_t size, size_t alignment) {
  return g_refuse_allocations ? nullptr : real_aligned_malloc(size, alignment);
}
AlignedMallocFn wrapped_aligned_malloc = RefusingAlignedMalloc;

namespace NSGRA {
namespace {

bool AllZero(const uint8_t* p, int n) {
  for (int i = 0; i < n; ++i) {
    if (p[i]) return false;
  }
  return true;
}

TEST(AlignedBuffer, AlignedWithSlackAndReusedWhenTheSizeRepeats) {
  uint8_t* a = AlignedAlloc(nullptr, 100);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 32, 0u);
  std::memset(a, 0x11, 100 + 992);  // payload and slack are ours
  EXPECT_EQ(AlignedAlloc(a, 100), a);
  EXPECT_EQ(a[99], 0x11);  // content kept

  uint8_t* z = AlignedAllocZeroed(a, 100);
  EXPECT_EQ(z, a);
  EXPECT_TRUE(AllZero(z, 100 + 992));

  uint8_t* bigger = AlignedAllocZeroed(z, 5000);
  ASSERT_NE(bigger, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(bigger) % 32, 0u);
  EXPECT_TRUE(AllZero(bigger, 5000 + 992));
  AlignedFree(bigger);
  AlignedFree(nullptr);
}

TEST(AlignedBuffer, ZeroSizeIsABuffer) {
  uint8_t* p = AlignedAllocZeroed(nullptr, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(AlignedAllocZeroed(p, 0), p);
  AlignedFree(p);
}

TEST(AlignedBuffer, RefusesNegativeAndOverflowingSizes) {
  EXPECT_EQ(AlignedAlloc(nullptr, -1), nullptr);
  EXPECT_EQ(AlignedAllocZeroed(nullptr, INT_MIN), nullptr);
  EXPECT_EQ(AlignedAlloc(nullptr, INT_MAX), nullptr);
  EXPECT_EQ(AlignedAlloc(nullptr, INT_MAX - 1023), nullptr);
  // A refused request releases the old buffer instead of leaking it.
  uint8_t* p = AlignedAlloc(nullptr, 64);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(AlignedAlloc(p, -5), nullptr);
}

TEST(AlignedBuffer, FailedAllocationIsNull) {
  // Fits the size check, but the allocator refuses it (as a 32-bit address
  // space refuses 2 GB in one piece).
  g_refuse_allocations = true;
  uint8_t* p = AlignedAlloc(nullptr, INT_MAX - 1024);
  uint8_t* q = AlignedAllocZeroed(nullptr, 100);
  g_refuse_allocations = false;
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(q, nullptr);
}

}  // namespace
}  // namespace NSGRA

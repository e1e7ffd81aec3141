#include "yuv_layout.h"

#include <gtest/gtest.h>

#include <climits>

namespace NSGRA {
namespace {

struct LayoutCase {
  int width, height, format, alignment;
  int strides[3];
  int offsets[3];  // -1: null plane
  int size;
};

TEST(YuvLayout, Table) {
  const LayoutCase cases[] = {
      {1280, 720, kYuvI420, 1, {1280, 640, 640}, {0, 921600, 1152000}, 1382400},
      {1280, 720, kYuvNV12, 1, {1280, 1280, 0}, {0, 921600, -1}, 1382400},
      {1270, 720, kYuvI420, 32, {1280, 640, 640}, {0, 921600, 1152000}, 1382400},
      // Odd sizes: the stride holds the whole row, chroma has ceil(h / 2) rows.
      {1279, 720, kYuvI420, 1, {1280, 640, 640}, {0, 921600, 1152000}, 1382400},
      {5, 3, kYuvI420, 1, {6, 3, 3}, {0, 18, 24}, 30},
      {5, 3, kYuvNV12, 1, {6, 6, 0}, {0, 18, -1}, 30},
      {0, 720, kYuvI420, 32, {0, 0, 0}, {0, 0, 0}, 0},
  };
  uint8_t* const base = reinterpret_cast<uint8_t*>(0x10000);
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " format " +
                 std::to_string(c.format));
    uint8_t* planes[3] = {};
    int strides[3] = {-1, -1, -1};
    EXPECT_EQ(GetYuvLayout(base, planes, strides, c.width, c.height, c.format, c.alignment), c.size);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(strides[i], c.strides[i]);
      EXPECT_EQ(planes[i], c.offsets[i] < 0 ? nullptr : base + c.offsets[i]);
    }
    EXPECT_EQ(GetYuvLayout(nullptr, planes, strides, c.width, c.height, c.format, c.alignment), c.size);
  }
}

TEST(YuvLayout, RefusedCallsLeaveTheArraysAlone) {
  struct Refused {
    int width, height, format, alignment;
  };
  const Refused cases[] = {
      {1280, 720, 3, 1},            // unknown format
      {-2, 720, kYuvI420, 1},       // negative size
      {1280, 720, kYuvI420, 0},     // no alignment
      {46342, 46342, kYuvI420, 1},  // 3.2 GB
      {INT_MAX, 1, kYuvNV12, 1},
  };
  for (const Refused& c : cases) {
    uint8_t* planes[3] = {nullptr, nullptr, nullptr};
    int strides[3] = {7, 7, 7};
    EXPECT_EQ(GetYuvLayout(nullptr, planes, strides, c.width, c.height, c.format, c.alignment), 0);
    EXPECT_EQ(strides[0], 7);
    EXPECT_EQ(strides[2], 7);
  }
}

}  // namespace
}  // namespace NSGRA

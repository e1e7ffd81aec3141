// Geometry, crop, fill and lifecycle of the letterbox scaler.
#include "scale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "scale_test_access.h"
#include "test_thread.h"

namespace NSGRA {
namespace {

struct FitCase {
  int srcW, srcH, dstW, dstH;
  int imageW, imageH, imageX, imageY;
  int xStep, yStep;  // 0: not checked
};

const FitCase kFits[] = {
    {1920, 1080, 1280, 720, 1280, 720, 0, 0, 98252, 98212},
    {1280, 1024, 1280, 720, 904, 720, 188, 0, 0, 0},
    {1024, 768, 1280, 720, 968, 720, 156, 0, 0, 0},  // the multiple of 8 above 960
    {1366, 768, 1280, 720, 1280, 720, 0, 0, 0, 0},   // a 2-row gap is not left
    {1920, 1080, 640, 480, 640, 360, 0, 60, 0, 0},
    {1000, 1000, 640, 480, 480, 480, 80, 0, 0, 0},   // 1000 / (1000 / 480) truncates to 479
    {1080, 1920, 1280, 720, 408, 720, 436, 0, 0, 0},
    {1280, 720, 1280, 720, 1280, 720, 0, 0, 65484, 65444},
};

void CheckFits() {
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(std::to_string(c.srcW) + "x" + std::to_string(c.srcH) + " into " +
                 std::to_string(c.dstW) + "x" + std::to_string(c.dstH));
    CScale scale;
    scale.SetDstSize(c.dstW, c.dstH, 0);
    scale.SetSrcSizeCrop(c.srcW, c.srcH, 0, 0, 0, 0);
    scale.Prepare();
    const ScaleLayout l = ScaleTestAccess::Layout(scale);
    ASSERT_TRUE(l.prepared);
    EXPECT_EQ(l.scaledWidth, c.imageW);
    EXPECT_EQ(l.scaledHeight, c.imageH);
    EXPECT_EQ(l.imageX, c.imageX);
    EXPECT_EQ(l.imageY, c.imageY);
    if (c.xStep) {
      EXPECT_EQ(l.xStep, c.xStep);
      EXPECT_EQ(l.yStep, c.yStep);
    }
  }
}

TEST(ScaleGeometry, KeepAspectFitsOnMainThread) { CheckFits(); }

// The fit divides in double precision; it must not depend on the thread.
TEST(ScaleGeometry, KeepAspectFitsOnWorkerThread) {
  gra_testing::RunOnWorkerThread([] { CheckFits(); });
}

TEST(ScaleGeometry, StretchFillsTheDestination) {
  CScale scale;
  scale.SetDstSize(101, 77, 1);
  scale.SetSrcSize(333, 250);
  scale.Prepare();
  const ScaleLayout l = ScaleTestAccess::Layout(scale);
  EXPECT_EQ(l.scaledWidth, 101);
  EXPECT_EQ(l.scaledHeight, 77);
  EXPECT_EQ(l.imageX, 0);
  EXPECT_EQ(l.xStep, 332 * 65536 / 101);
}

struct CropCase {
  int left, top, right, bottom;
  int cropLeft, cropTop, cropWidth, cropHeight;
};

TEST(ScaleGeometry, CropMargins) {
  const CropCase cases[] = {
      {101, 50, 100, 50, 101, 50, 1718, 980},   // width rounded down to even
      {1920, 50, 0, 50, 0, 50, 1920, 980},      // left margin at the width
      {959, 0, 960, 0, 0, 0, 1920, 1080},       // a single column left
      {-5, -5, 0, 0, 0, 0, 1920, 1080},         // negative margins count as 0
      {10, 70000, 10, 0, 10, 0, 1900, 1080},    // top 70000 counts as 65535
      {0, 1000, 0, 0, 0, 1000, 1920, 80},
  };
  for (const CropCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top) + "," +
                 std::to_string(c.right) + "," + std::to_string(c.bottom));
    CScale scale;
    scale.SetDstSize(1280, 720, 0);
    scale.SetSrcSizeCrop(1920, 1080, c.left, c.top, c.right, c.bottom);
    scale.Prepare();
    const ScaleLayout l = ScaleTestAccess::Layout(scale);
    ASSERT_TRUE(l.prepared);
    EXPECT_EQ(l.cropLeft, c.cropLeft);
    EXPECT_EQ(l.cropTop, c.cropTop);
    EXPECT_EQ(l.cropWidth, c.cropWidth);
    EXPECT_EQ(l.cropHeight, c.cropHeight);
  }
}

uint32_t PixelAt(const uint8_t* image, int width, int x, int y) {
  uint32_t p;
  std::memcpy(&p, image + 4 * (y * width + x), 4);
  return p;
}

TEST(ScaleFill, BarsHoldTheFillColourUpToTheLastPixel) {
  CScale scale;
  scale.SetDstSize(9, 5, 0);  // 45 pixels; image 8 x 5, bar in column 8
  scale.SetSrcSizeCrop(4, 4, 0, 0, 0, 0);
  scale.SetFillColor(0x00FF0000);
  scale.Prepare();
  ASSERT_EQ(ScaleTestAccess::Layout(scale).scaledWidth, 8);
  const std::vector<uint8_t> src(64, 0x33);
  const uint8_t* dst = scale.Scale(src.data());
  ASSERT_NE(dst, nullptr);
  for (int y = 0; y < 5; ++y) {
    const uint8_t* bar = dst + 4 * (y * 9 + 8);
    EXPECT_EQ(bar[0], 0x00);
    EXPECT_EQ(bar[1], 0x00);
    EXPECT_EQ(bar[2], 0xFF);
    EXPECT_EQ(bar[3], 0x00);
  }
}

TEST(ScaleFill, SecondPrepareReusesTheImageAndRefillsTheBars) {
  CScale scale;
  scale.SetDstSize(64, 64, 0);
  scale.SetSrcSizeCrop(32, 16, 0, 0, 0, 0);
  scale.SetFillColor(0x80102030);
  scale.Prepare();
  const std::vector<uint8_t> src(32 * 16 * 4, 0x77);
  uint8_t* first = scale.Scale(src.data());
  ASSERT_NE(first, nullptr);
  std::memset(first, 0, 4);  // a bar pixel, damaged
  scale.Prepare();
  uint8_t* second = scale.Scale(src.data());
  EXPECT_EQ(second, first);
  EXPECT_EQ(PixelAt(second, 64, 0, 0), 0x80102030u);
}

TEST(ScaleLifecycle, UnpreparedOrWithoutSourceGivesNoImage) {
  const std::vector<uint8_t> src(64 * 64 * 4, 1);
  CScale fresh;
  EXPECT_EQ(fresh.Scale(src.data()), nullptr);

  CScale scale;
  scale.SetDstSize(64, 64, 0);
  scale.SetSrcSize(64, 64);
  scale.Prepare();
  EXPECT_NE(scale.Scale(src.data()), nullptr);
  EXPECT_EQ(scale.Scale(nullptr), nullptr);
}

// A declined Prepare must not leave an earlier geometry in force: the next
// source has the new size, so scaling with the old one would read past it.
TEST(ScaleLifecycle, DeclinedPrepareLeavesTheScalerUnprepared) {
  struct Declined {
    const char* why;
    int srcW, srcH, dstW, dstH, stretch;
  };
  const Declined cases[] = {
      {"empty source", 0, 720, 1280, 720, 0},
      {"empty destination", 1280, 720, 1280, -1, 0},
      {"crop of 32768 columns", 32768, 2, 1280, 720, 0},
      {"crop of 40000 rows", 2, 40000, 1280, 720, 1},
      {"destination past 2 GB", 1280, 720, 30000, 30000, 0},
      {"keep aspect narrower than 8", 64, 64, 7, 64, 0},
      {"fit truncates to nothing", 30000, 2, 640, 480, 0},
  };
  const std::vector<uint8_t> src(64 * 64 * 4, 1);
  for (const Declined& c : cases) {
    SCOPED_TRACE(c.why);
    CScale scale;
    scale.SetDstSize(64, 64, 0);
    scale.SetSrcSize(64, 64);
    scale.Prepare();
    ASSERT_TRUE(ScaleTestAccess::Layout(scale).prepared);
    scale.SetDstSize(c.dstW, c.dstH, c.stretch);
    scale.SetSrcSize(c.srcW, c.srcH);
    scale.Prepare();
    EXPECT_FALSE(ScaleTestAccess::Layout(scale).prepared);
    EXPECT_EQ(scale.Scale(src.data()), nullptr);
  }
}

TEST(ScaleLifecycle, StretchAcceptsNarrowDestinations) {
  CScale scale;
  scale.SetDstSize(4, 3, 1);
  scale.SetSrcSize(64, 64);
  scale.Prepare();
  EXPECT_TRUE(ScaleTestAccess::Layout(scale).prepared);
}

TEST(ScaleLifecycle, GetSizesReportsWhatWasSet) {
  CScale scale;
  scale.SetSrcSizeCrop(1920, 1080, 1, 2, 3, 4);
  scale.SetDstSize(1280, 720, 0);
  int sw = 0, sh = 0, dw = 0, dh = 0;
  scale.GetSizes(&sw, &sh, &dw, &dh);
  EXPECT_EQ(sw, 1920);
  EXPECT_EQ(sh, 1080);
  EXPECT_EQ(dw, 1280);
  EXPECT_EQ(dh, 720);
}

TEST(ScaleLifecycle, CreateScaleRunsTheVectorKernelHere) {
  // Alpha 0 in the source: the portable kernel writes 255, the vector ones blend it.
  std::unique_ptr<CScale> scale(CreateScale());
  ASSERT_NE(scale, nullptr);
  scale->SetDstSize(16, 16, 1);
  scale->SetSrcSize(16, 16);
  scale->Prepare();
  const std::vector<uint8_t> src(16 * 16 * 4, 0);
  const uint8_t* dst = scale->Scale(src.data());
  ASSERT_NE(dst, nullptr);
  EXPECT_EQ(dst[3], 0);
}

}  // namespace
}  // namespace NSGRA

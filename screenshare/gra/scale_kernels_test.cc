// The scaler's four kernel pairs: their arithmetic, agreement with a model,
// and that they stay inside the source and the image rectangle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guarded_buffer.h"
#include "pixel_reference.h"
#include "scale.h"
#include "scale_test_access.h"
#include "test_thread.h"

namespace NSGRA {
namespace {

enum Pair { kPortable, kSSE2, kSSSE3, kAVX2 };
const char* const kPairNames[] = {"Portable", "SSE2", "SSSE3", "AVX2"};

void Install(CScale* scale, Pair pair) {
  scale->EnableSSE2(pair == kSSE2);
  scale->EnableSSSE3(pair == kSSSE3);
  scale->EnableAVX2(pair == kAVX2);
}

// Two source rows, 0 above and 255 below, stretched to `dstHeight` rows: the
// value of output row `row`.
int BlendOfRow(Pair pair, int dstHeight, int row) {
  std::vector<uint8_t> src(8 * 2 * 4, 0);
  std::memset(src.data() + 32, 255, 32);
  CScale scale;
  Install(&scale, pair);
  scale.SetSrcSize(8, 2);
  scale.SetDstSize(8, dstHeight, 1);
  scale.Prepare();
  const uint8_t* dst = scale.Scale(src.data());
  return dst ? dst[row * 32] : -1;
}

TEST(ScaleKernels, VerticalFractionArithmetic) {
  for (Pair pair : {kPortable, kSSE2, kSSSE3, kAVX2}) {
    SCOPED_TRACE(kPairNames[pair]);
    // 63 rows: step 1040, row 16 at 0x4100. 64 rows: row 32 at 0x8000.
    EXPECT_EQ(BlendOfRow(pair, 63, 16), pair == kPortable ? 64 : 63);
    EXPECT_EQ(BlendOfRow(pair, 64, 32), 127);
  }
}

TEST(ScaleKernels, FourthByteAndLastColumn) {
  // Source 1280 x 720, alpha 0; column 1278 is 255 in blue, the rest 0.
  std::vector<uint8_t> src(1280 * 720 * 4, 0);
  for (int y = 0; y < 720; ++y) src[4 * (y * 1280 + 1278)] = 255;
  for (Pair pair : {kPortable, kSSE2, kSSSE3, kAVX2}) {
    SCOPED_TRACE(kPairNames[pair]);
    CScale scale;
    Install(&scale, pair);
    scale.SetSrcSize(1280, 720);
    scale.SetDstSize(1280, 720, 0);
    scale.Prepare();
    const uint8_t* dst = scale.Scale(src.data());
    ASSERT_NE(dst, nullptr);
    EXPECT_EQ(dst[3], pair == kPortable ? 255 : 0);
    // Column 1279 samples 1277 + 64564 / 65536 towards 1278.
    EXPECT_EQ(dst[4 * 1279], pair == kPortable ? (255 * (64564 >> 8)) >> 8 : (255 * 63) >> 6);
  }
}

struct Config {
  int srcW, srcH, left, top, right, bottom, dstW, dstH, stretch;
};

const Config kConfigs[] = {
    {1920, 1080, 0, 0, 0, 0, 1280, 720, 0},
    {1366, 768, 0, 0, 0, 0, 1280, 720, 0},
    {333, 250, 3, 5, 0, 0, 101, 77, 1},  // odd crop ending at the source's end
    {1024, 768, 7, 9, 11, 13, 320, 240, 0},
    {17, 3, 1, 1, 2, 0, 640, 480, 0},  // upscale
    {1, 1, 0, 0, 0, 0, 16, 16, 1},     // a single pixel
    {2, 1, 0, 0, 0, 0, 9, 7, 1},
    {95, 61, 0, 0, 0, 0, 1, 1, 1},
    // Around the x step of 1.75 pixels where both passes go into one, and at
    // 2 pixels, where neighbouring columns' pixel pairs follow one another.
    {41, 7, 0, 0, 0, 0, 24, 4, 1},    // 1.67 pixels
    {15, 5, 0, 0, 0, 0, 8, 5, 1},     // 1.75
    {65, 9, 0, 0, 0, 0, 32, 4, 1},    // 2
    {1280, 720, 0, 0, 0, 0, 640, 360, 0},  // just under 2
};

// Scales a seeded random source through a row buffer of exactly the size the
// scaler allocated, each held against a no-access page; the image must equal
// the model and every bar pixel keep the fill colour.
std::vector<uint8_t> ScaleAndCheck(Pair pair, const Config& c) {
  SCOPED_TRACE(std::string(kPairNames[pair]) + " " + std::to_string(c.srcW) + "x" +
               std::to_string(c.srcH) + " into " + std::to_string(c.dstW) + "x" +
               std::to_string(c.dstH));
  gra_testing::GuardedBuffer src(static_cast<size_t>(4) * c.srcW * c.srcH);
  const auto bytes = gra_testing::RandomBytes(src.size(), static_cast<uint32_t>(c.srcW * 7 + c.dstW));
  std::memcpy(src.data(), bytes.data(), src.size());

  CScale scale;
  Install(&scale, pair);
  scale.SetDstSize(c.dstW, c.dstH, c.stretch);
  scale.SetSrcSizeCrop(c.srcW, c.srcH, c.left, c.top, c.right, c.bottom);
  const uint32_t fill = 0xC3A55A3C;
  scale.SetFillColor(fill);
  scale.Prepare();
  const ScaleLayout l = ScaleTestAccess::Layout(scale);
  // The slack after the scaler's own buffer would hide a read past its end.
  const int64_t rowBytes = ScaleTestAccess::RowBufferAllocated(scale);
  EXPECT_GE(rowBytes, ScaleTestAccess::RowBufferBytes(scale));
  if (rowBytes < ScaleTestAccess::RowBufferBytes(scale)) return {};
  gra_testing::GuardedBuffer row(static_cast<size_t>(rowBytes));
  uint8_t* own = ScaleTestAccess::SwapRowBuffer(&scale, row.data());
  const uint8_t* dst = scale.Scale(src.data());
  ScaleTestAccess::SwapRowBuffer(&scale, own);
  EXPECT_NE(dst, nullptr);
  if (!dst) return {};

  std::vector<uint8_t> want(static_cast<size_t>(4) * c.dstW * c.dstH);
  for (size_t i = 0; i < want.size(); i += 4) std::memcpy(&want[i], &fill, 4);
  gra_testing::ScaleCase model{src.data() + 4 * (l.cropTop * c.srcW + l.cropLeft),
                               4 * c.srcW,
                               l.cropWidth,
                               l.cropHeight,
                               want.data() + 4 * (l.imageY * c.dstW + l.imageX),
                               4 * c.dstW,
                               l.scaledWidth,
                               l.scaledHeight,
                               l.xStep,
                               l.yStep};
  gra_testing::ModelScale(model, pair != kPortable);
  std::vector<uint8_t> got(dst, dst + want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    if (got[i] != want[i]) {
      ADD_FAILURE() << "pixel " << i / 4 % c.dstW << "," << i / 4 / c.dstW << " byte " << i % 4
                    << ": " << int{got[i]} << " != " << int{want[i]};
      break;
    }
  }
  return got;
}

TEST(ScaleKernels, EveryPairMatchesTheModelWithinBounds) {
  for (const Config& c : kConfigs) {
    const std::vector<uint8_t> sse2 = ScaleAndCheck(kSSE2, c);
    EXPECT_EQ(ScaleAndCheck(kSSSE3, c), sse2);
    EXPECT_EQ(ScaleAndCheck(kAVX2, c), sse2);
    ScaleAndCheck(kPortable, c);
  }
}

TEST(ScaleKernels, VectorPairsOnWorkerThread) {
  gra_testing::RunOnWorkerThread([] {
    for (Pair pair : {kPortable, kSSE2, kSSSE3, kAVX2}) ScaleAndCheck(pair, kConfigs[2]);
  });
}

}  // namespace
}  // namespace NSGRA

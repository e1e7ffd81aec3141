#include "convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "convert_kernels.h"
#include "guarded_buffer.h"
#include "pixel_reference.h"
#include "plane.h"
#include "test_thread.h"

namespace NSGRA {
namespace {

using gra_testing::GuardedBuffer;
using gra_testing::Plane;

struct Variant {
  const char* name;
  BGRAToI420Fn toI420;
  BGRAToNV12Fn toNV12;
  I420ToBGRAFn toBgra;
  bool vector;
};

const Variant kVariants[] = {
    {"Portable", BGRAToI420_Portable, BGRAToNV12_Portable, I420ToBGRA_Portable, false},
    {"SSE2", BGRAToI420_SSE2, BGRAToNV12_SSE2, I420ToBGRA_SSE2, true},
    {"SSSE3", BGRAToI420_SSSE3, BGRAToNV12_SSSE3, I420ToBGRA_SSSE3, true},
    {"AVX2", BGRAToI420_AVX2, BGRAToNV12_AVX2, I420ToBGRA_AVX2, true},
};

struct Yuv420 {
  Plane y, u, v, uv;
  Yuv420(int w, int h) : y(w, h), u((w + 1) / 2, (h + 1) / 2), v((w + 1) / 2, (h + 1) / 2), uv(2 * ((w + 1) / 2), (h + 1) / 2) {}
};

void ConvertBoth(const Variant& k, const uint8_t* src, int stride, int w, int h, Yuv420* out) {
  k.toI420(src, stride, out->y.data(), out->y.stride(), out->u.data(), out->u.stride(),
           out->v.data(), out->v.stride(), w, h);
  Plane nv12Luma(w, h);
  k.toNV12(src, stride, nv12Luma.data(), nv12Luma.stride(), out->uv.data(), out->uv.stride(), w, h);
  for (int i = 0; i < h; ++i) {
    ASSERT_EQ(0, std::memcmp(nv12Luma.row(i), out->y.row(i), w)) << "NV12 luma row " << i;
  }
  EXPECT_TRUE(nv12Luma.CanariesIntact());
}

// Whole-pixel vectors of every variant: a uniform 2 x 2 block.
void CheckColourVectors() {
  struct Case {
    uint8_t b, g, r;
    int portable[3], vector[3];  // Y, U, V; -1: not checked
  };
  const Case cases[] = {
      {255, 255, 255, {235, 128, 128}, {243, 128, 128}},
      {0, 0, 0, {16, 128, 128}, {16, 128, 128}},
      {0, 0, 255, {82, 90, 240}, {83, 88, 243}},
      {128, 128, 128, {126, -1, -1}, {130, -1, -1}},
  };
  for (const Variant& k : kVariants) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.name) + " colour " + std::to_string(c.b) + "," +
                   std::to_string(c.g) + "," + std::to_string(c.r));
      uint8_t src[16];
      for (int p = 0; p < 4; ++p) {
        src[4 * p] = c.b, src[4 * p + 1] = c.g, src[4 * p + 2] = c.r, src[4 * p + 3] = 77;
      }
      Yuv420 out(2, 2);
      ConvertBoth(k, src, 8, 2, 2, &out);
      const int* want = k.vector ? c.vector : c.portable;
      for (int p = 0; p < 4; ++p) EXPECT_EQ(out.y.at(p / 2, p % 2), want[0]);
      if (want[1] < 0) continue;
      EXPECT_EQ(out.u.at(0, 0), want[1]);
      EXPECT_EQ(out.v.at(0, 0), want[2]);
      EXPECT_EQ(out.uv.at(0, 0), want[1]);
      EXPECT_EQ(out.uv.at(0, 1), want[2]);
    }
  }

  struct Back {
    uint8_t y, u, v, b, g, r;
  };
  const Back backs[] = {{16, 128, 128, 0, 0, 0}, {235, 128, 128, 255, 255, 255},
                        {81, 90, 240, 0, 0, 255}, {255, 255, 128, 255, 228, 255}};
  for (const Variant& k : kVariants) {
    for (const Back& c : backs) {
      SCOPED_TRACE(std::string(k.name) + " to BGRA from Y " + std::to_string(c.y));
      const uint8_t y[4] = {c.y, c.y, c.y, c.y};
      uint8_t out[16];
      std::memset(out, 0x5A, sizeof out);
      k.toBgra(y, 2, &c.u, 1, &c.v, 1, out, 8, 2, 2);
      for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(out[4 * p], c.b);
        EXPECT_EQ(out[4 * p + 1], c.g);
        EXPECT_EQ(out[4 * p + 2], c.r);
        EXPECT_EQ(out[4 * p + 3], 0);
      }
    }
  }
}

TEST(Convert, ColourVectorsOnMainThread) { CheckColourVectors(); }

TEST(Convert, ColourVectorsOnWorkerThread) {
  gra_testing::RunOnWorkerThread([] { CheckColourVectors(); });
}

// Portable I420 takes U from the top-left and V from the top-right pixel;
// portable NV12 and every vector kernel take both from the top-left one; the
// bottom row changes only luma.
TEST(Convert, ChromaComesFromTheTopRowOnly) {
  const uint8_t block[16] = {0, 0, 255, 0,   255, 0, 0, 0,  // red, blue
                             0, 255, 0, 0,   9, 9, 9, 0};   // green, dark grey
  const uint8_t* red = block;
  const uint8_t* blue = block + 4;
  for (const Variant& k : kVariants) {
    SCOPED_TRACE(k.name);
    Yuv420 out(2, 2);
    ConvertBoth(k, block, 8, 2, 2, &out);
    auto model = k.vector ? gra_testing::VectorYuv : gra_testing::PortableYuv;
    EXPECT_EQ(out.u.at(0, 0), model(red).u);
    EXPECT_EQ(out.v.at(0, 0), k.vector ? model(red).v : model(blue).v);
    EXPECT_EQ(out.uv.at(0, 0), model(red).u);
    EXPECT_EQ(out.uv.at(0, 1), model(red).v);
    EXPECT_EQ(out.y.at(1, 0), model(block + 8).y);
    EXPECT_EQ(out.y.at(1, 1), model(block + 12).y);
  }
}

// Every pixel and chroma sample of every row, odd widths and heights
// included, against the model; the source ends at a no-access page and every
// destination row and plane is followed by canary bytes.
void CheckToYuv(const Variant& k, int w, int h) {
  SCOPED_TRACE(std::string(k.name) + " " + std::to_string(w) + "x" + std::to_string(h));
  GuardedBuffer src(static_cast<size_t>(4) * w * h);
  const auto random = gra_testing::RandomBytes(src.size(), 1000u * w + h);
  std::memcpy(src.data(), random.data(), src.size());
  Yuv420 out(w, h);
  ConvertBoth(k, src.data(), 4 * w, w, h, &out);

  auto model = k.vector ? gra_testing::VectorYuv : gra_testing::PortableYuv;
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      ASSERT_EQ(out.y.at(i, j), model(src.data() + 4 * (i * w + j)).y) << i << "," << j;
    }
  }
  for (int r = 0; r < (h + 1) / 2; ++r) {
    for (int c = 0; c < (w + 1) / 2; ++c) {
      const uint8_t* left = src.data() + 4 * (2 * r * w + 2 * c);
      const uint8_t* right = 2 * c + 1 < w ? left + 4 : left;
      ASSERT_EQ(out.u.at(r, c), model(left).u) << r << "," << c;
      ASSERT_EQ(out.v.at(r, c), model(k.vector ? left : right).v) << r << "," << c;
      ASSERT_EQ(out.uv.at(r, 2 * c), model(left).u) << r << "," << c;
      ASSERT_EQ(out.uv.at(r, 2 * c + 1), model(left).v) << r << "," << c;
    }
  }
  EXPECT_TRUE(out.y.CanariesIntact());
  EXPECT_TRUE(out.u.CanariesIntact());
  EXPECT_TRUE(out.v.CanariesIntact());
  EXPECT_TRUE(out.uv.CanariesIntact());
}

void CheckToBgra(const Variant& k, int w, int h) {
  SCOPED_TRACE(std::string(k.name) + " to BGRA " + std::to_string(w) + "x" + std::to_string(h));
  const int cw = (w + 1) / 2, ch = (h + 1) / 2;
  GuardedBuffer y(static_cast<size_t>(w) * h), u(static_cast<size_t>(cw) * ch), v(u.size());
  for (GuardedBuffer* p : {&y, &u, &v}) {
    const auto random = gra_testing::RandomBytes(p->size(), static_cast<uint32_t>(p->size() + w));
    std::memcpy(p->data(), random.data(), p->size());
  }
  Plane out(4 * w, h);
  k.toBgra(y.data(), w, u.data(), cw, v.data(), cw, out.data(), out.stride(), w, h);
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      uint8_t want[4];
      gra_testing::ToBgra(y.data()[i * w + j], u.data()[i / 2 * cw + j / 2],
                          v.data()[i / 2 * cw + j / 2], want);
      ASSERT_EQ(0, std::memcmp(out.row(i) + 4 * j, want, 4)) << i << "," << j;
    }
  }
  EXPECT_TRUE(out.CanariesIntact());
}

TEST(Convert, EveryPixelOfOddSizesWithinBounds) {
  for (const Variant& k : kVariants) {
    for (int w : {1, 31, 33, 65, 848}) {
      for (int h : {1, 2, 5}) {
        CheckToYuv(k, w, h);
        CheckToBgra(k, w, h);
      }
    }
  }
}

TEST(Convert, LargeRandomFrameOnWorkerThread) {
  gra_testing::RunOnWorkerThread([] {
    for (const Variant& k : kVariants) {
      CheckToYuv(k, 1366, 769);
      CheckToBgra(k, 1366, 769);
    }
  });
}

TEST(Convert, EmptySizesWriteNothing) {
  const uint8_t src[64] = {};
  for (const Variant& k : kVariants) {
    for (auto size : {std::make_pair(0, 4), std::make_pair(4, 0), std::make_pair(-2, 4)}) {
      Yuv420 out(4, 4);
      Plane bgra(16, 4);
      k.toI420(src, 16, out.y.data(), out.y.stride(), out.u.data(), out.u.stride(), out.v.data(),
               out.v.stride(), size.first, size.second);
      k.toNV12(src, 16, out.y.data(), out.y.stride(), out.uv.data(), out.uv.stride(), size.first,
               size.second);
      k.toBgra(src, 4, src, 2, src, 2, bgra.data(), bgra.stride(), size.first, size.second);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out.y.at(i, 0), Plane::kCanary) << k.name;
        EXPECT_EQ(bgra.at(i, 0), Plane::kCanary) << k.name;
      }
      EXPECT_EQ(out.u.at(0, 0), Plane::kCanary) << k.name;
      EXPECT_EQ(out.uv.at(0, 0), Plane::kCanary) << k.name;
    }
  }
}

}  // namespace
}  // namespace NSGRA

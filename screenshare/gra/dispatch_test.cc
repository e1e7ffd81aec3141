// The conversion entry points before and after GRA_Init (own program: the
// kernel choice is process-wide).
#include <gtest/gtest.h>

#include "convert.h"
#include "cpu_features.h"

namespace {

uint8_t LumaOfWhite() {
  const uint8_t white[16] = {255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
  uint8_t y[4] = {}, u = 0, v = 0;
  NSGRA::BGRAToI420(white, 8, y, 2, &u, 1, &v, 1, 2, 2);
  uint8_t uv[2] = {};
  uint8_t y2[4] = {};
  NSGRA::BGRAToNV12(white, 8, y2, 2, uv, 2, 2, 2);
  EXPECT_EQ(y[3], y2[3]);
  return y[3];
}

TEST(Dispatch, PortableUntilInitThenVector) {
  EXPECT_EQ(LumaOfWhite(), 235);  // portable equations
  uint8_t out[4] = {1, 1, 1, 1};
  const uint8_t y = 235, u = 128, v = 128;
  NSGRA::I420ToBGRA(&y, 1, &u, 1, &v, 1, out, 4, 1, 1);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[3], 0);

  GRA_Init();
  ASSERT_NE(NSGRA::GetCpuFeatures(NSGRA::kCpuSSE2), 0u);  // every x86 this runs on
  EXPECT_EQ(LumaOfWhite(), 243);  // vector equations
}

}  // namespace

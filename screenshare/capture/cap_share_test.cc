// Two sources over the one shared scaler: each scales only what the scaler
// was last prepared for, and nothing without a target.
#include "cap_share.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "share_scaler.h"

namespace {

// A source whose image is a solid buffer of exactly its size.
class BufferSource : public CapShare {
 public:
  BufferSource(int width, int height, uint32_t colour)
      : pixels_(static_cast<size_t>(width) * height, colour) {
    source_width_ = width;
    source_height_ = height;
  }
  void Init(HINSTANCE) override {}
  void Uninit() override {}
  void Set(const HWND*, const RECT*, const RECT*, const std::vector<int32_t>*) override {}
  void Update(const RECT*, const RECT*, const std::vector<int32_t>*) override {}
  void Capture() override { ScaleImage(reinterpret_cast<const uint8_t*>(pixels_.data())); }

 private:
  std::vector<uint32_t> pixels_;
};

uint32_t Centre(const uint8_t* image, int width, int height) {
  uint32_t pixel;
  std::memcpy(&pixel, image + (static_cast<size_t>(height / 2) * width + width / 2) * 4, 4);
  return pixel & 0xFFFFFF;
}

TEST(CapShare, ASourceScalesOnlyWhenTheScalerIsPreparedForIt) {
  BufferSource window(16, 8, 0xFF0000FFu);
  BufferSource screen(640, 320, 0xFF00FF00u);

  window.SetTargetSize(32, 16);
  screen.SetTargetSize(64, 32);
  // The scaler now holds the screen's geometry: the window's buffer is never
  // read with it.
  window.Capture();
  EXPECT_EQ(window.CurrentOutput(), nullptr);
  screen.Capture();
  ASSERT_TRUE(screen.CurrentOutput());
  EXPECT_EQ(Centre(screen.CurrentOutput(), 64, 32), 0x00FF00u);

  // Becoming current without a target: nothing is scaled.
  window.SetTargetSize(0, 0);
  EXPECT_EQ(window.TargetWidth(), 0);
  window.Capture();
  EXPECT_EQ(window.CurrentOutput(), nullptr);

  // With a target again: its own geometry.
  window.SetTargetSize(32, 16);
  window.Capture();
  ASSERT_TRUE(window.CurrentOutput());
  EXPECT_EQ(Centre(window.CurrentOutput(), 32, 16), 0x0000FFu);
  int src_width, src_height, dst_width, dst_height;
  ShareScaler().GetSizes(&src_width, &src_height, &dst_width, &dst_height);
  EXPECT_EQ(src_width, 16);
  EXPECT_EQ(dst_width, 32);
  screen.Capture();
  EXPECT_EQ(screen.CurrentOutput(), nullptr);
}

}  // namespace

// An image plane for tests: canary bytes after every row and after the last.
#pragma once

#include <cstdint>
#include <vector>

namespace gra_testing {

class Plane {
 public:
  static constexpr uint8_t kCanary = 0xA5;
  static constexpr int kPad = 13;

  Plane(int cols, int rows)
      : cols_(cols), rows_(rows), stride_(cols + kPad), bytes_((cols + kPad) * (rows + 1), kCanary) {}

  uint8_t* data() { return bytes_.data(); }
  int stride() const { return stride_; }
  uint8_t at(int row, int col) const { return bytes_[row * stride_ + col]; }
  const uint8_t* row(int r) const { return bytes_.data() + r * stride_; }

  // Every byte outside the cols x rows image still holds the canary.
  bool CanariesIntact() const {
    for (int i = 0; i < static_cast<int>(bytes_.size()); ++i) {
      const bool inside = i / stride_ < rows_ && i % stride_ < cols_;
      if (!inside && bytes_[i] != kCanary) return false;
    }
    return true;
  }

 private:
  int cols_, rows_, stride_;
  std::vector<uint8_t> bytes_;
};

}  // namespace gra_testing

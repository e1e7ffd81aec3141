// The test programs' view into the scaler (a friend of CScale): the geometry
// its last Prepare worked out, and its row buffer swapped for one of the
// test's own. Header only, so that the benchmark can use it too.
#pragma once

#include <cstdint>
#include <cstring>

#include "scale.h"
#include "scale_rows.h"

namespace NSGRA {

struct ScaleLayout {
  bool prepared;
  int cropLeft, cropTop, cropWidth, cropHeight;
  int imageX, imageY, scaledWidth, scaledHeight;
  int xStep, yStep;  // 16.16
};

struct ScaleTestAccess {
  static ScaleLayout Layout(const CScale& s) {
    return ScaleLayout{s.prepared_, s.crop_left_, s.crop_top_, s.crop_width_, s.crop_height_,
                       s.image_x_, s.image_y_, s.scaled_width_, s.scaled_height_,
                       s.x_step_, s.y_step_};
  }

  // The payload size the row buffer needs for the last Prepare's geometry.
  static int64_t RowBufferBytes(const CScale& s) {
    return scale_rows::RowBufferBytes(s.src_width_, s.crop_width_);
  }

  // The payload size the scaler's row buffer was allocated with (an NSGRA
  // aligned buffer records it 32 bytes before its start); 0 without one.
  static int64_t RowBufferAllocated(const CScale& s) {
    if (!s.row_buffer_) return 0;
    int32_t size;
    std::memcpy(&size, s.row_buffer_ - 32, sizeof size);
    return size;
  }

  // Puts `buffer` in place of the row buffer and returns the one it replaces;
  // the scaler's own must be put back before the scaler is destroyed.
  static uint8_t* SwapRowBuffer(CScale* s, uint8_t* buffer) {
    uint8_t* old = s->row_buffer_;
    s->row_buffer_ = buffer;
    return old;
  }
};

}  // namespace NSGRA

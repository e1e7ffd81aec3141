// The test programs' view into the scaler (a friend of CScale): the geometry
// its last Prepare worked out. Header only, so that the benchmark can use it
// too.
#pragma once

#include <cstdint>

#include "scale.h"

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
};

}  // namespace NSGRA

// Where a crop lands in the destination and how it is sampled.
#pragma once

namespace NSGRA {

struct ScaleFit {
  int scaledWidth, scaledHeight;  // the image rectangle
  int imageX, imageY;             // its place in the destination
  int xStep, yStep;               // crop distance between output pixels, 16.16
};

// Keep-aspect (stretch 0) or stretched fit of a crop of 1 to 32767 pixels a
// side into a destination of at least 1 x 1. False when the image would be
// empty (a keep-aspect destination narrower than 8, or a side below 2).
bool FitCrop(int cropWidth, int cropHeight, int dstWidth, int dstHeight, int stretch,
             ScaleFit* fit);

}  // namespace NSGRA

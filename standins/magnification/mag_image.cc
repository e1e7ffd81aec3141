#include "mag_image.h"

#include "mag_controls.h"
#include "magnification_api.h"

namespace mag_standin {

std::vector<uint32_t> SourceImage(const RECT& source) {
  const int width = source.right - source.left;
  const int height = source.bottom - source.top;
  if (width <= 0 || height <= 0) return {};
  const ImageChoice choice = ChosenImage();
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, choice.colour);
  if (choice.solid) return pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<size_t>(y) * width + x] =
          MagStandInPatternPixel(source.left + x, source.top + y);
    }
  }
  return pixels;
}

}  // namespace mag_standin

#include "yuv_layout.h"

#include <climits>

namespace NSGRA {

int GetYuvLayout(uint8_t* base, uint8_t* planes[3], int strides[3], int width, int height,
                 int format, int alignment) {
  if (format != kYuvI420 && format != kYuvNV12) return 0;
  if (width < 0 || height < 0 || alignment < 1) return 0;

  // Even width first, so a row always fits its stride and chroma has
  // ceil(width / 2) samples; then the alignment.
  const int64_t even = (static_cast<int64_t>(width) + 1) & ~int64_t{1};
  const int64_t stride = even == 0 ? 0 : alignment * ((even - 1) / alignment + 1);
  const int64_t chromaRows = (static_cast<int64_t>(height) + 1) / 2;
  const int64_t luma = stride * height;
  const int64_t chromaStride = format == kYuvI420 ? stride / 2 : stride;
  const int64_t chromaPlane = chromaStride * chromaRows;
  const int64_t total = luma + (format == kYuvI420 ? 2 * chromaPlane : chromaPlane);
  if (stride > INT_MAX || total > INT_MAX) return 0;

  planes[0] = base;
  planes[1] = base + luma;
  strides[0] = static_cast<int>(stride);
  strides[1] = static_cast<int>(chromaStride);
  if (format == kYuvI420) {
    planes[2] = base + luma + chromaPlane;
    strides[2] = static_cast<int>(chromaStride);
  } else {
    planes[2] = nullptr;
    strides[2] = 0;
  }
  return static_cast<int>(total);
}

}  // namespace NSGRA

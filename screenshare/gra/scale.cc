#include "scale.h"

#include <climits>
#include <cstring>
#include <new>

#include "aligned_buffer.h"
#include "cpu_features.h"
#include "scale_fit.h"
#include "scale_rows.h"

namespace NSGRA {
namespace {

constexpr int kMaxMargin = 65535;
constexpr int kMaxCropSide = 32767;  // positions are 16.16 in 32 bits

int ClampMargin(int m) { return m < 0 ? 0 : (m > kMaxMargin ? kMaxMargin : m); }

bool FitsInt(int64_t bytes) { return bytes >= 0 && bytes <= INT_MAX; }

}  // namespace

IScale::~IScale() = default;

CScale::CScale() = default;

CScale::~CScale() { FreeBuffers(); }

void CScale::FreeBuffers() {
  AlignedFree(reinterpret_cast<uint8_t*>(x_offsets_));
  AlignedFree(x_weights_);
  AlignedFree(y_weights_);
  AlignedFree(x_windows_);
  AlignedFree(row_buffer_);
  AlignedFree(dst_);
  x_offsets_ = nullptr;
  x_weights_ = y_weights_ = x_windows_ = row_buffer_ = dst_ = nullptr;
}

void CScale::GetSizes(int* srcWidth, int* srcHeight, int* dstWidth, int* dstHeight) {
  *srcWidth = src_width_;
  *srcHeight = src_height_;
  *dstWidth = dst_width_;
  *dstHeight = dst_height_;
}

void CScale::SetSrcSize(int width, int height) {
  src_width_ = width;
  src_height_ = height;
  crop_left_ = crop_top_ = crop_width_ = crop_height_ = 0;
}

// A crop that leaves fewer than 2 columns (or no row) is dropped on that axis;
// the crop width is rounded down to even.
void CScale::SetSrcSizeCrop(int width, int height, int left, int top, int right, int bottom) {
  CScale::SetSrcSize(width, height);
  left = ClampMargin(left);
  top = ClampMargin(top);
  right = ClampMargin(right);
  bottom = ClampMargin(bottom);
  const int64_t cropWidth = static_cast<int64_t>(width) - left - right;
  if (left < width && cropWidth >= 2) {
    crop_left_ = left;
    crop_width_ = static_cast<int>(cropWidth) & ~1;
  }
  const int64_t cropHeight = static_cast<int64_t>(height) - top - bottom;
  if (top < height && cropHeight > 0) {
    crop_top_ = top;
    crop_height_ = static_cast<int>(cropHeight);
  }
}

void CScale::SetDstSize(int width, int height, int stretch) {
  dst_width_ = width;
  dst_height_ = height;
  stretch_ = stretch;
}

void CScale::SetFillColor(uint32_t color) { fill_color_ = color; }

void CScale::EnableSSE2(int enable) {
  if (!enable) return;
  prepare_fn_ = PrepareBilinearSSE2;
  kernel_ = ScaleBilinearSSE2;
  prepared_ = false;  // its tables come with the next Prepare
}

void CScale::EnableSSSE3(int enable) {
  if (!enable) return;
  prepare_fn_ = PrepareBilinearSSSE3;
  kernel_ = ScaleBilinearSSSE3;
  prepared_ = false;  // its tables come with the next Prepare
}

void CScale::EnableAVX2(int enable) {
  if (!enable) return;
  prepare_fn_ = PrepareBilinearAVX2;
  kernel_ = ScaleBilinearAVX2;
  prepared_ = false;  // its tables come with the next Prepare
}

// Any Prepare that declines leaves the scaler unprepared, so Scale never
// works from a geometry that no longer matches the source it is handed.
void CScale::Prepare() {
  prepared_ = false;
  if (!PrepareGeometry() || !PrepareBuffers()) return;
  Fill();
  if (prepare_fn_ && !prepare_fn_(this)) return;
  prepared_ = true;
}

bool CScale::PrepareGeometry() {
  if (src_width_ < 1 || src_height_ < 1 || dst_width_ < 1 || dst_height_ < 1) return false;
  if (crop_width_ == 0) crop_width_ = src_width_;
  if (crop_height_ == 0) crop_height_ = src_height_;
  if (crop_width_ > kMaxCropSide || crop_height_ > kMaxCropSide) return false;

  const int64_t srcStride = int64_t{4} * src_width_;
  const int64_t dstStride = int64_t{4} * dst_width_;
  if (!FitsInt(srcStride * src_height_) || !FitsInt(4 * srcStride) ||
      !FitsInt(dstStride * dst_height_)) {
    return false;
  }
  ScaleFit fit;
  if (!FitCrop(crop_width_, crop_height_, dst_width_, dst_height_, stretch_, &fit)) return false;
  src_stride_ = static_cast<int>(srcStride);
  dst_stride_ = static_cast<int>(dstStride);
  scaled_width_ = fit.scaledWidth;
  scaled_height_ = fit.scaledHeight;
  image_x_ = fit.imageX;
  image_y_ = fit.imageY;
  x_step_ = fit.xStep;
  y_step_ = fit.yStep;
  return true;
}

// Each buffer whose size is unchanged is reused (the destination keeps its
// address); a missing one declines the Prepare.
bool CScale::PrepareBuffers() {
  const int64_t offsetEntries = (int64_t{scaled_width_} + 31) / 32 * 32 + 32;
  const int64_t rowBytes = scale_rows::RowBufferBytes(src_width_, crop_width_);
  if (!FitsInt(offsetEntries * 4) || !FitsInt(rowBytes)) return false;
  dst_ = AlignedAlloc(dst_, dst_stride_ * dst_height_);
  row_buffer_ = AlignedAllocZeroed(row_buffer_, static_cast<int>(rowBytes));
  x_offsets_ = reinterpret_cast<int32_t*>(AlignedAllocZeroed(
      reinterpret_cast<uint8_t*>(x_offsets_), static_cast<int>(offsetEntries * 4)));
  return dst_ && row_buffer_ && x_offsets_;
}

void CScale::Fill() {
  const int64_t pixels = int64_t{dst_width_} * dst_height_;
  uint8_t pixel[4];
  std::memcpy(pixel, &fill_color_, 4);
  for (int64_t i = 0; i < pixels; ++i) std::memcpy(dst_ + 4 * i, pixel, 4);
}

uint8_t* CScale::Scale(const uint8_t* src) {
  if (!prepared_ || !src) return nullptr;
  const uint8_t* start =
      src + static_cast<intptr_t>(crop_top_) * src_stride_ + static_cast<intptr_t>(crop_left_) * 4;
  uint8_t* image = dst_ + static_cast<intptr_t>(image_y_) * dst_stride_ + image_x_ * 4;
  return kernel_(this, start, image, row_buffer_, scaled_width_, scaled_height_);
}

CScale* CreateScale() {
  CScale* scale = new (std::nothrow) CScale();
  if (!scale) return nullptr;
  scale->EnableSSE2(GetCpuFeatures(kCpuSSE2));
  scale->EnableSSSE3(GetCpuFeatures(kCpuSSSE3));
  scale->EnableAVX2(GetCpuFeatures(kCpuAVX2));
  return scale;
}

}  // namespace NSGRA

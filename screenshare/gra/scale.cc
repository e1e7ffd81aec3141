#include "scale.h"

#include <climits>
#include <cstring>
#include <new>

#include "aligned_buffer.h"
#include "cpu_features.h"
#include "scale_fit.h"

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
  AlignedFree(reinterpret_cast<uint8_t*>(m_xOffsets));
  AlignedFree(m_xWeights);
  AlignedFree(m_yWeights);
  AlignedFree(m_xWindows);
  AlignedFree(m_rowBuffer);
  AlignedFree(m_dst);
  m_xOffsets = nullptr;
  m_xWeights = m_yWeights = m_xWindows = m_rowBuffer = m_dst = nullptr;
}

void CScale::GetSizes(int* srcWidth, int* srcHeight, int* dstWidth, int* dstHeight) {
  *srcWidth = m_srcWidth;
  *srcHeight = m_srcHeight;
  *dstWidth = m_dstWidth;
  *dstHeight = m_dstHeight;
}

void CScale::SetSrcSize(int width, int height) {
  m_srcWidth = width;
  m_srcHeight = height;
  m_cropLeft = m_cropTop = m_cropWidth = m_cropHeight = 0;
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
    m_cropLeft = left;
    m_cropWidth = static_cast<int>(cropWidth) & ~1;
  }
  const int64_t cropHeight = static_cast<int64_t>(height) - top - bottom;
  if (top < height && cropHeight > 0) {
    m_cropTop = top;
    m_cropHeight = static_cast<int>(cropHeight);
  }
}

void CScale::SetDstSize(int width, int height, int stretch) {
  m_dstWidth = width;
  m_dstHeight = height;
  m_stretch = stretch;
}

void CScale::SetFillColor(uint32_t color) { m_fillColor = color; }

void CScale::EnableSSE2(int enable) {
  if (!enable) return;
  m_prepareFn = PrepareBilinearSSE2;
  m_kernel = ScaleBilinearSSE2;
  m_prepared = false;  // its tables come with the next Prepare
}

void CScale::EnableSSSE3(int enable) {
  if (!enable) return;
  m_prepareFn = PrepareBilinearSSSE3;
  m_kernel = ScaleBilinearSSSE3;
  m_prepared = false;  // its tables come with the next Prepare
}

void CScale::EnableAVX2(int enable) {
  if (!enable) return;
  m_prepareFn = PrepareBilinearAVX2;
  m_kernel = ScaleBilinearAVX2;
  m_prepared = false;  // its tables come with the next Prepare
}

// Any Prepare that declines leaves the scaler unprepared, so Scale never
// works from a geometry that no longer matches the source it is handed.
void CScale::Prepare() {
  m_prepared = false;
  if (!PrepareGeometry() || !PrepareBuffers()) return;
  Fill();
  if (m_prepareFn && !m_prepareFn(this)) return;
  m_prepared = true;
}

bool CScale::PrepareGeometry() {
  if (m_srcWidth < 1 || m_srcHeight < 1 || m_dstWidth < 1 || m_dstHeight < 1) return false;
  if (m_cropWidth == 0) m_cropWidth = m_srcWidth;
  if (m_cropHeight == 0) m_cropHeight = m_srcHeight;
  if (m_cropWidth > kMaxCropSide || m_cropHeight > kMaxCropSide) return false;

  const int64_t srcStride = int64_t{4} * m_srcWidth;
  const int64_t dstStride = int64_t{4} * m_dstWidth;
  if (!FitsInt(srcStride * m_srcHeight) || !FitsInt(4 * srcStride) ||
      !FitsInt(dstStride * m_dstHeight)) {
    return false;
  }
  ScaleFit fit;
  if (!FitCrop(m_cropWidth, m_cropHeight, m_dstWidth, m_dstHeight, m_stretch, &fit)) return false;
  m_srcStride = static_cast<int>(srcStride);
  m_dstStride = static_cast<int>(dstStride);
  m_scaledWidth = fit.scaledWidth;
  m_scaledHeight = fit.scaledHeight;
  m_imageX = fit.imageX;
  m_imageY = fit.imageY;
  m_xStep = fit.xStep;
  m_yStep = fit.yStep;
  return true;
}

// Each buffer whose size is unchanged is reused (the destination keeps its
// address); a missing one declines the Prepare.
bool CScale::PrepareBuffers() {
  const int64_t offsetEntries = (int64_t{m_scaledWidth} + 31) / 32 * 32 + 32;
  if (!FitsInt(offsetEntries * 4)) return false;
  m_dst = AlignedAlloc(m_dst, m_dstStride * m_dstHeight);
  m_rowBuffer = AlignedAllocZeroed(m_rowBuffer, 4 * m_srcStride);
  m_xOffsets = reinterpret_cast<int32_t*>(AlignedAllocZeroed(
      reinterpret_cast<uint8_t*>(m_xOffsets), static_cast<int>(offsetEntries * 4)));
  return m_dst && m_rowBuffer && m_xOffsets;
}

void CScale::Fill() {
  const int64_t pixels = int64_t{m_dstWidth} * m_dstHeight;
  uint8_t pixel[4];
  std::memcpy(pixel, &m_fillColor, 4);
  for (int64_t i = 0; i < pixels; ++i) std::memcpy(m_dst + 4 * i, pixel, 4);
}

uint8_t* CScale::Scale(const uint8_t* src) {
  if (!m_prepared || !src) return nullptr;
  const uint8_t* start =
      src + static_cast<intptr_t>(m_cropTop) * m_srcStride + static_cast<intptr_t>(m_cropLeft) * 4;
  uint8_t* image = m_dst + static_cast<intptr_t>(m_imageY) * m_dstStride + m_imageX * 4;
  return m_kernel(this, start, image, m_rowBuffer, m_scaledWidth, m_scaledHeight);
}

ScaleLayout CScale::Layout() const {
  return ScaleLayout{m_prepared,    m_cropLeft,    m_cropTop,      m_cropWidth,
                     m_cropHeight,  m_imageX,      m_imageY,       m_scaledWidth,
                     m_scaledHeight, m_xStep,      m_yStep};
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

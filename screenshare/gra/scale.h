// Letterbox scaler: cuts a BGRA image down by four margins, fits the crop
// into the destination with its aspect ratio kept, centres it, fills the bars
// with a colour and resamples the crop bilinearly between them. Not safe for
// concurrent use. No function bodies here: the kernel files include this
// header under their own instruction-set flags.
#pragma once

#include <cstdint>

namespace NSGRA {

class IScale {
 public:
  virtual ~IScale();
  virtual void GetSizes(int* srcWidth, int* srcHeight, int* dstWidth, int* dstHeight) = 0;
  virtual void SetSrcSize(int width, int height) = 0;
  virtual void SetSrcSizeCrop(int width, int height, int left, int top, int right, int bottom) = 0;
  virtual void SetDstSize(int width, int height, int stretch) = 0;
  virtual void SetFillColor(uint32_t color) = 0;
  virtual void Prepare() = 0;
  // The whole destination image (stride destination width x 4), or null when
  // not prepared or `src` is null.
  virtual uint8_t* Scale(const uint8_t* src) = 0;
};

// What the last Prepare worked out.
struct ScaleLayout {
  bool prepared;
  int cropLeft, cropTop, cropWidth, cropHeight;
  int imageX, imageY, scaledWidth, scaledHeight;
  int xStep, yStep;  // 16.16
};

class CScale : public IScale {
 public:
  CScale();
  ~CScale() override;
  CScale(const CScale&) = delete;
  CScale& operator=(const CScale&) = delete;

  void GetSizes(int* srcWidth, int* srcHeight, int* dstWidth, int* dstHeight) override;
  void SetSrcSize(int width, int height) override;
  void SetSrcSizeCrop(int width, int height, int left, int top, int right, int bottom) override;
  void SetDstSize(int width, int height, int stretch) override;
  void SetFillColor(uint32_t color) override;
  void Prepare() override;
  uint8_t* Scale(const uint8_t* src) override;

  // A non-zero flag installs that instruction set's kernel pair.
  void EnableSSE2(int enable);
  void EnableSSSE3(int enable);
  void EnableAVX2(int enable);

  ScaleLayout Layout() const;

  // Kernel pairs: the preparation routine fills the tables (false when a
  // table cannot be allocated); the kernel scales the crop at `src` into the
  // image rectangle at `dst` and returns the destination image.
  using PrepareFn = bool (*)(CScale* scale);
  using KernelFn = uint8_t* (*)(CScale* scale, const uint8_t* src, uint8_t* dst, uint8_t* rowBuffer,
                                int width, int height);

  static uint8_t* ScaleBilinearC(CScale* scale, const uint8_t* src, uint8_t* dst,
                                 uint8_t* rowBuffer, int width, int height);
  static bool PrepareBilinearSSE2(CScale* scale);
  static uint8_t* ScaleBilinearSSE2(CScale* scale, const uint8_t* src, uint8_t* dst,
                                    uint8_t* rowBuffer, int width, int height);
  static bool PrepareBilinearSSSE3(CScale* scale);
  static uint8_t* ScaleBilinearSSSE3(CScale* scale, const uint8_t* src, uint8_t* dst,
                                     uint8_t* rowBuffer, int width, int height);
  static bool PrepareBilinearAVX2(CScale* scale);
  static uint8_t* ScaleBilinearAVX2(CScale* scale, const uint8_t* src, uint8_t* dst,
                                    uint8_t* rowBuffer, int width, int height);

 private:
  friend struct ScaleAccess;
  friend struct ScaleTables;

  bool PrepareGeometry();
  bool PrepareBuffers();
  void Fill();
  void FreeBuffers();

  uint32_t m_fillColor = 0;
  int m_srcWidth = 0, m_srcHeight = 0, m_srcStride = 0;
  int m_dstWidth = 0, m_dstHeight = 0, m_dstStride = 0;
  int m_cropLeft = 0, m_cropTop = 0, m_cropWidth = 0, m_cropHeight = 0;
  int m_imageX = 0, m_imageY = 0;
  int m_scaledWidth = 0, m_scaledHeight = 0;
  int m_xStep = 0, m_yStep = 0;
  int m_bytesPerPixel = 4;
  int m_stretch = 0;
  bool m_prepared = false;
  int32_t* m_xOffsets = nullptr;
  uint8_t* m_xWeights = nullptr;
  uint8_t* m_yWeights = nullptr;
  uint8_t* m_xWindows = nullptr;  // AVX2: each column's pixel pair within its window
  uint8_t* m_rowBuffer = nullptr;
  uint8_t* m_dst = nullptr;
  PrepareFn m_prepareFn = nullptr;
  KernelFn m_kernel = ScaleBilinearC;
};

// A scaler with the most advanced kernel pair this processor runs.
CScale* CreateScale();

}  // namespace NSGRA

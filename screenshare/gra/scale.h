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
  friend struct ScaleTestAccess;  // the test programs' view, in their support code

  bool PrepareGeometry();
  bool PrepareBuffers();
  void Fill();
  void FreeBuffers();

  uint32_t fill_color_ = 0;
  int src_width_ = 0, src_height_ = 0, src_stride_ = 0;
  int dst_width_ = 0, dst_height_ = 0, dst_stride_ = 0;
  int crop_left_ = 0, crop_top_ = 0, crop_width_ = 0, crop_height_ = 0;
  int image_x_ = 0, image_y_ = 0;
  int scaled_width_ = 0, scaled_height_ = 0;
  int x_step_ = 0, y_step_ = 0;
  int bytes_per_pixel_ = 4;
  int stretch_ = 0;
  bool prepared_ = false;
  int32_t* x_offsets_ = nullptr;
  uint8_t* x_weights_ = nullptr;
  uint8_t* y_weights_ = nullptr;
  uint8_t* x_windows_ = nullptr;  // AVX2: each column's pixel pair within its window
  uint8_t* row_buffer_ = nullptr;
  uint8_t* dst_ = nullptr;
  PrepareFn prepare_fn_ = nullptr;
  KernelFn kernel_ = ScaleBilinearC;
};

// A scaler with the most advanced kernel pair this processor runs.
CScale* CreateScale();

}  // namespace NSGRA

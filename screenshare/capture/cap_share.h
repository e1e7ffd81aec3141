// A capture source: takes images of the screen or of a window and hands them
// to the process-wide scaler, keeping the scaled frame as its current output.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "lock.h"

class CapShare {
 public:
  // The frame sink: a target-size BGRA image (stride width x 4), valid for
  // the call only.
  class INotify {
   public:
    virtual bool OnFrame(const uint8_t* image, int width, int height) = 0;

   protected:
    ~INotify() = default;
  };

  static constexpr int kInitialSourceWidth = 1280;
  static constexpr int kInitialSourceHeight = 720;

  CapShare() = default;
  virtual ~CapShare() = default;
  CapShare(const CapShare&) = delete;
  CapShare& operator=(const CapShare&) = delete;

  virtual void Init(HINSTANCE instance) = 0;
  virtual void Uninit() = 0;
  virtual void Set(const HWND* owner, const RECT* rect, const RECT* clip,
                   const std::vector<int32_t>* windows) = 0;
  virtual void Update(const RECT* rect, const RECT* clip, const std::vector<int32_t>* windows) = 0;
  // One capture pass, under the capture worker's lock.
  virtual void Capture() = 0;

  void SetOwner(HWND owner);
  void SetScreenRect(const RECT& rect);
  // A size that is not positive leaves the source without target: it then
  // scales nothing until a positive size comes.
  void SetTargetSize(int width, int height);
  // Prepares the shared scaler for this source's size, target and fill
  // colour; the current output is dropped either way.
  void Rescale();

  void SetFillColor(uint32_t color) { fill_color_ = color; }
  const uint8_t* CurrentOutput() const { return current_output_; }
  int TargetWidth() const { return target_width_; }
  int TargetHeight() const { return target_height_; }
  int SourceWidth() const { return source_width_; }
  int SourceHeight() const { return source_height_; }
  double DpiFactor() const { return dpi_factor_; }

 protected:
  // `fields_lock` guards the owner and the screen rectangle against readers
  // on other threads; null when the source has none.
  explicit CapShare(ILock* fields_lock) : fields_lock_(fields_lock) {}

  void UpdateDpiFactor();
  // The current output becomes the scaled `image`, or none when the scaler
  // is not prepared for this source.
  void ScaleImage(const uint8_t* image);

  HWND owner_ = nullptr;
  int source_width_ = kInitialSourceWidth;
  int source_height_ = kInitialSourceHeight;
  int target_width_ = 0;
  int target_height_ = 0;
  const uint8_t* current_output_ = nullptr;
  RECT screen_rect_ = {};
  RECT clip_margins_ = {};
  RECT capture_rect_ = {0, 0, 1, 1};
  double dpi_factor_ = 1.0;
  uint32_t fill_color_ = 0;

 private:
  ILock* const fields_lock_ = nullptr;
};

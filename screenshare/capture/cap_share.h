// A capture source: takes images of the screen or of a window and hands them
// to the process-wide scaler, keeping the scaled frame as its current output.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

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
  void SetTargetSize(int width, int height);
  // Hands the source size and fill colour to the scaler and prepares it.
  void Rescale();

  void SetFillColor(uint32_t color) { fill_color_ = color; }
  const uint8_t* CurrentOutput() const { return current_output_; }
  int TargetWidth() const { return target_width_; }
  int TargetHeight() const { return target_height_; }
  int SourceWidth() const { return source_width_; }
  int SourceHeight() const { return source_height_; }
  double DpiFactor() const { return dpi_factor_; }

 protected:
  void UpdateDpiFactor();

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
};

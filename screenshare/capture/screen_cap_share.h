// The screen source: a rectangle of the owner window's monitor through the
// Magnification API, leaving out the listed windows. Its host and magnifier
// windows live on the main thread, which also receives the magnifier's images.
#pragma once

#include <windows.h>
#include <magnification.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "cap_share.h"
#include "lock_cs2.h"

class CScreenCapShare : public CapShare {
 public:
  // Posted to the host window when new parameters wait to be applied.
  static constexpr UINT wm_ApplyCaptureParams = WM_USER + 1001;
  static constexpr wchar_t kHostClass[] = L"torvex_MagnifierWindow";

  CScreenCapShare();
  ~CScreenCapShare() override;

  void Init(HINSTANCE instance) override;
  // Destroys the windows and ends the Magnification API.
  void Uninit() override;
  void Set(const HWND* owner, const RECT* rect, const RECT* clip,
           const std::vector<int32_t>* windows) override;
  void Update(const RECT* rect, const RECT* clip, const std::vector<int32_t>* windows) override;
  void Capture() override;

  // Main thread: the posted parameters reach the magnifier.
  void ApplyParams();
  // Main thread: one image from the magnifier's paint.
  void OnMagnifierImage(const void* data, const MAGIMAGEHEADER& header);

  HWND HostWindow() const { return host_; }
  HWND MagnifierWindow() const { return magnifier_; }
  bool Pending() const { return pending_; }

 private:
  static LRESULT CALLBACK HostWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static BOOL CALLBACK ImageCallback(HWND hwnd, void* srcdata, MAGIMAGEHEADER srcheader,
                                     void* destdata, MAGIMAGEHEADER destheader, RECT unclipped,
                                     RECT clipped, HRGN dirty);
  void FitMagnifier();
  void StoreAndPost();
  // Main thread: the posted parameters to the magnifier; false, the source
  // still pending, when they cannot be applied.
  bool ApplyToMagnifier();
  // The image is freed; captures give no frame until a new one.
  void DropImage();
  void DropImageLocked();

  HWND host_ = nullptr;
  HWND magnifier_ = nullptr;
  std::atomic<bool> pending_{false};
  bool new_size_ = false;
  int image_width_ = 0;
  int image_height_ = 0;
  uint8_t* image_ = nullptr;  // NSGRA aligned buffer, or none
  CLockCS2 lock_;
  std::vector<int32_t> excluded_;
  bool mag_initialized_ = false;
};

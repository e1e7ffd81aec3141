#include "screen_cap_share.h"

#include <cstring>

#include "aligned_buffer.h"
#include "capture_geometry.h"
#include "magnification_api.h"
#include "window_handle.h"

namespace {
// How the host window's procedure and the magnifier callback reach the source.
CScreenCapShare* g_screen_source = nullptr;
}  // namespace

CScreenCapShare::CScreenCapShare() : CapShare(&lock_) { g_screen_source = this; }

CScreenCapShare::~CScreenCapShare() {
  Uninit();
  g_screen_source = nullptr;
  NSGRA::AlignedFree(image_);
}

void CScreenCapShare::Init(HINSTANCE instance) {
  MagInitialize();
  mag_initialized_ = true;

  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = HostWndProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kHostClass;
  RegisterClassExW(&window_class);

  host_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                          kHostClass, L"Screen Capture Window", WS_POPUP, 0, 0, source_width_,
                          source_height_, nullptr, nullptr, instance, nullptr);
  if (!host_) return;
  SetLayeredWindowAttributes(host_, 0, 0, LWA_ALPHA);
  magnifier_ = CreateWindowW(WC_MAGNIFIER, L"MagnifierWindow", WS_CHILD | WS_VISIBLE, 0, 0,
                             source_width_, source_height_, host_, nullptr, instance, nullptr);
  if (!magnifier_) return;
  MagSetImageScalingCallback(magnifier_, ImageCallback);
  Rescale();
}

void CScreenCapShare::Uninit() {
  if (host_ && IsWindow(host_)) DestroyWindow(host_);
  host_ = nullptr;
  magnifier_ = nullptr;
  if (mag_initialized_) MagUninitialize();
  mag_initialized_ = false;
}

void CScreenCapShare::Set(const HWND* owner, const RECT* rect, const RECT*,
                          const std::vector<int32_t>* windows) {
  CAutoLock hold(&lock_);
  if (owner) owner_ = *owner;
  if (rect) capture_rect_ = *rect;
  if (windows) excluded_ = *windows;
  StoreAndPost();
}

void CScreenCapShare::Update(const RECT* rect, const RECT*, const std::vector<int32_t>* windows) {
  CAutoLock hold(&lock_);
  if (rect) capture_rect_ = *rect;
  if (windows) excluded_ = *windows;
  StoreAndPost();
}

// Under the source lock. The image of the previous area goes: no frame until
// the new one is applied and painted.
void CScreenCapShare::StoreAndPost() {
  pending_ = true;
  DropImageLocked();
  if (host_) PostMessageW(host_, wm_ApplyCaptureParams, 0, 0);
}

void CScreenCapShare::ApplyParams() {
  // An apply that cannot be made leaves the source pending, without an image:
  // no frame until an apply succeeds and a new image comes.
  if (!ApplyToMagnifier()) DropImage();
}

bool CScreenCapShare::ApplyToMagnifier() {
  HWND owner;
  RECT capture, screen;
  std::vector<HWND> excluded;
  {
    CAutoLock hold(&lock_);
    owner = owner_;
    capture = capture_rect_;
    screen = screen_rect_;
    for (int32_t handle : excluded_) {
      excluded.push_back(WindowFromWire(handle));
    }
  }
  if (!magnifier_) return false;
  if (!MagSetWindowFilterList(magnifier_, MW_FILTERMODE_EXCLUDE,
                              static_cast<int>(excluded.size()),
                              excluded.empty() ? nullptr : excluded.data())) {
    return false;
  }

  // An owner on no monitor gives nothing to capture.
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  HMONITOR handle = MonitorFromWindow(owner, MONITOR_DEFAULTTONULL);
  if (!handle || !GetMonitorInfoW(handle, &monitor)) return false;

  const RECT source = capture_geometry::SourceRect(capture, screen, monitor);
  const int w = capture_geometry::Width(source);
  const int h = capture_geometry::Height(source);
  if (w <= 0 || h <= 0) return false;
  const SIZE host = capture_geometry::HostSize(w, h, GetSystemMetrics(SM_CXSCREEN),
                                               GetSystemMetrics(SM_CYSCREEN));

  MAGTRANSFORM transform = {};
  transform.v[0][0] = static_cast<float>(host.cx) / static_cast<float>(w);
  transform.v[1][1] = static_cast<float>(host.cy) / static_cast<float>(h);
  transform.v[2][2] = 1.0f;
  MagSetWindowTransform(magnifier_, &transform);
  MagSetWindowSource(magnifier_, source);
  SetWindowPos(host_, HWND_TOPMOST, 0, 0, host.cx, host.cy, SWP_SHOWWINDOW);
  CAutoLock hold(&lock_);
  // The first frame is of the new area's first paint.
  DropImageLocked();
  pending_ = false;
  return true;
}

void CScreenCapShare::OnMagnifierImage(const void* data, const MAGIMAGEHEADER& header) {
  if (pending_ || !data) return;
  const int width = static_cast<int>(header.width);
  const int height = static_cast<int>(header.height);
  if (width <= 1 || height <= 1) return;
  // The header must describe an image its offset, stride and size really hold.
  const uint64_t row_bytes = static_cast<uint64_t>(width) * 4;
  const uint64_t stride = header.stride;
  const uint64_t end = uint64_t{header.offset} + stride * (height - 1) + row_bytes;
  if (stride < row_bytes || static_cast<uint64_t>(header.cbSize) < end) return;
  if (row_bytes * height > 0x7FFFFFFFu) return;

  CAutoLock hold(&lock_);
  if (pending_) return;  // stored before the new area came
  if (width != image_width_ || height != image_height_ || !image_) {
    // Called from the magnifier's paint: a refused block throws nothing. It
    // leaves no image, and the next image tries again.
    image_ = NSGRA::AlignedAllocZeroed(image_, static_cast<int>(row_bytes * height));
    image_width_ = image_ ? width : 0;
    image_height_ = image_ ? height : 0;
    if (!image_) return;
    new_size_ = true;
  }
  const uint8_t* from = static_cast<const uint8_t*>(data) + header.offset;
  for (int y = 0; y < height; ++y) {
    std::memcpy(image_ + row_bytes * y, from + stride * y, row_bytes);
  }
}

void CScreenCapShare::DropImage() {
  CAutoLock hold(&lock_);
  DropImageLocked();
}

void CScreenCapShare::DropImageLocked() {
  NSGRA::AlignedFree(image_);
  image_ = nullptr;
  image_width_ = 0;
  image_height_ = 0;
  new_size_ = false;
}

void CScreenCapShare::Capture() {
  // The repaint delivers a new image on the main thread; this pass scales the
  // one an earlier pass asked for.
  if (magnifier_) InvalidateRect(magnifier_, nullptr, TRUE);
  CAutoLock hold(&lock_);
  if (pending_) {
    current_output_ = nullptr;
    return;
  }
  if (new_size_ && image_width_ > 0 && image_height_ > 0) {
    source_width_ = image_width_;
    source_height_ = image_height_;
    Rescale();
  }
  new_size_ = false;
  if (image_) {
    ScaleImage(image_);
  } else {
    current_output_ = nullptr;
  }
}

void CScreenCapShare::FitMagnifier() {
  if (!magnifier_) return;
  RECT client;
  GetClientRect(host_, &client);
  SetWindowPos(magnifier_, HWND_TOP, client.left, client.top, client.right - client.left,
               client.bottom - client.top, SWP_SHOWWINDOW);
}

LRESULT CALLBACK CScreenCapShare::HostWndProc(HWND hwnd, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  CScreenCapShare* source = g_screen_source;
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      if (source && source->host_ == hwnd) source->FitMagnifier();
      return 0;
    case WM_KEYDOWN:
      return 0;
    case wm_ApplyCaptureParams:
      if (source) source->ApplyParams();
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

BOOL CALLBACK CScreenCapShare::ImageCallback(HWND, void* srcdata, MAGIMAGEHEADER srcheader, void*,
                                             MAGIMAGEHEADER, RECT, RECT, HRGN) {
  if (g_screen_source) g_screen_source->OnMagnifierImage(srcdata, srcheader);
  return TRUE;
}

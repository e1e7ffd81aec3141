#include "magnifier_window.h"

#include <string.h>

#include "mag_controls.h"
#include "mag_image.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace mag_standin {
namespace {

HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

// GUID_WICPixelFormat32bppBGRA.
const GUID kBgraFormat = {0x6fddc324, 0x4e03, 0x4bfe,
                          {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0f}};

MAGIMAGEHEADER Header(int width, int height, const ImageLayout& layout = ImageLayout()) {
  MAGIMAGEHEADER header = {};
  header.width = width;
  header.height = height;
  header.format = kBgraFormat;
  header.stride = width * 4 + layout.row_padding;
  header.offset = layout.offset;
  header.cbSize = layout.offset + static_cast<SIZE_T>(header.stride) * height;
  return header;
}

// The packed pixels laid out in a buffer as `header` describes it; the gaps
// hold 0xEE bytes.
std::vector<uint8_t> LaidOut(const std::vector<uint32_t>& pixels, const MAGIMAGEHEADER& header) {
  std::vector<uint8_t> buffer(header.cbSize, 0xEE);
  const size_t row = static_cast<size_t>(header.width) * 4;
  for (UINT y = 0; y < header.height; ++y) {
    memcpy(&buffer[header.offset + static_cast<size_t>(header.stride) * y],
           &pixels[static_cast<size_t>(y) * header.width], row);
  }
  return buffer;
}

// Hands the chosen image of the source rectangle to the callback.
void DeliverImage(HWND hwnd) {
  RECT source;
  MagImageScalingCallback callback;
  {
    std::lock_guard<std::mutex> hold(StateLock());
    const MagnifierState* state = StateOf(hwnd);
    if (!state) return;
    source = state->source;
    callback = state->callback;
  }
  std::vector<uint32_t> image = SourceImage(source);
  if (!callback || image.empty()) return;
  const int width = source.right - source.left;
  const int height = source.bottom - source.top;
  RECT client;
  GetClientRect(hwnd, &client);
  std::vector<uint32_t> dest(static_cast<size_t>(client.right) * client.bottom + 1);
  HRGN dirty = CreateRectRgn(0, 0, client.right, client.bottom);
  const MAGIMAGEHEADER header = Header(width, height, ChosenLayout());
  std::vector<uint8_t> buffer = LaidOut(image, header);
  const BOOL answer = callback(hwnd, buffer.data(), header, dest.data(),
                               Header(client.right, client.bottom), source, source, dirty);
  DeleteObject(dirty);
  Record("paint hwnd=" + HandleText(hwnd) + " size=" + std::to_string(width) + "x" +
         std::to_string(height) + " callback=" + std::to_string(answer));
}

LRESULT CALLBACK MagnifierProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new MagnifierState));
      break;
    case WM_NCDESTROY: {
      std::lock_guard<std::mutex> hold(StateLock());
      delete reinterpret_cast<MagnifierState*>(SetWindowLongPtrW(hwnd, 0, 0));
      break;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      DeliverImage(hwnd);
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      EndPaint(hwnd, &paint);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

bool RegisterMagnifierClass() {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = MagnifierProc;
  window_class.cbWndExtra = sizeof(LONG_PTR);
  window_class.hInstance = Module();
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = WC_MAGNIFIERW;
  return RegisterClassExW(&window_class) != 0 ||
         GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterMagnifierClass() { UnregisterClassW(WC_MAGNIFIERW, Module()); }

std::mutex& StateLock() {
  static std::mutex lock;
  return lock;
}

MagnifierState* StateOf(HWND hwnd) {
  DWORD process = 0;
  if (!IsWindow(hwnd) || !GetWindowThreadProcessId(hwnd, &process) ||
      process != GetCurrentProcessId()) {
    return nullptr;
  }
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, ARRAYSIZE(name));
  if (lstrcmpiW(name, WC_MAGNIFIERW) != 0) return nullptr;
  return reinterpret_cast<MagnifierState*>(GetWindowLongPtrW(hwnd, 0));
}

std::string HandleText(HWND hwnd) {
  return std::to_string(reinterpret_cast<uintptr_t>(hwnd));
}

}  // namespace mag_standin

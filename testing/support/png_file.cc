#include "png_file.h"

#include "gdiplus_include.h"

namespace lumora_test {
namespace {

// GDI+ started for one save (starts nest).
class GdiplusSession {
 public:
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusSession() {
    if (ok_) Gdiplus::GdiplusShutdown(token_);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  bool ok() const { return ok_; }

 private:
  ULONG_PTR token_ = 0;
  bool ok_ = false;
};

// The PNG encoder's class id, as every GDI+ names it.
constexpr wchar_t kPngEncoder[] = L"{557CF406-1A04-11D3-9A73-0000F81EF32E}";

bool Save(Gdiplus::Bitmap& image, const std::wstring& path) {
  CLSID png{};
  ::CLSIDFromString(kPngEncoder, &png);
  return image.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

}  // namespace

bool SaveBitmapPng(HBITMAP bitmap, const std::wstring& path) {
  GdiplusSession gdiplus;
  if (!gdiplus.ok()) return false;
  Gdiplus::Bitmap image(bitmap, nullptr);
  return Save(image, path);
}

bool SavePixelsPng(int width, int height, const void* pixels, const std::wstring& path) {
  GdiplusSession gdiplus;
  if (!gdiplus.ok()) return false;
  Gdiplus::Bitmap image(width, height, width * 4, PixelFormat32bppRGB,
                        static_cast<BYTE*>(const_cast<void*>(pixels)));
  return Save(image, path);
}

}  // namespace lumora_test

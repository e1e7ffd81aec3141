#include "ui_resources.h"

#include <objbase.h>
#include <shlwapi.h>

#include <map>
#include <memory>
#include <mutex>

#include "gdiplus_include.h"
#include "ui_render.h"
#include "zip_reader.h"

namespace DuiLib {
namespace resources {
namespace {

struct Store {
  std::mutex lock;
  std::vector<unsigned char> bytes;
  ZipReader zip;
  bool has_zip = false;
  std::map<std::wstring, std::unique_ptr<Gdiplus::Bitmap>> images;
};

Store& GetStore() {
  static Store* store = new Store;  // lives until the process ends
  return *store;
}

std::wstring Key(std::wstring name) {
  for (auto& c : name) c = c == L'\\' ? L'/' : static_cast<wchar_t>(::towlower(c));
  return name;
}

// Decodes and copies into a bitmap that no longer needs its stream.
std::unique_ptr<Gdiplus::Bitmap> Decode(const std::vector<unsigned char>& bytes) {
  IStream* stream = ::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
  if (!stream) return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> copy;
  {
    Gdiplus::Bitmap decoded(stream);
    if (decoded.GetLastStatus() == Gdiplus::Ok && decoded.GetWidth() > 0) {
      copy = std::make_unique<Gdiplus::Bitmap>(decoded.GetWidth(), decoded.GetHeight(),
                                               PixelFormat32bppARGB);
      Gdiplus::Graphics g(copy.get());
      g.DrawImage(&decoded, 0, 0, decoded.GetWidth(), decoded.GetHeight());
    }
  }
  stream->Release();
  return copy;
}

}  // namespace

bool SetZip(const void* data, size_t size) {
  Store& s = GetStore();
  std::lock_guard<std::mutex> hold(s.lock);
  s.images.clear();
  const auto* p = static_cast<const unsigned char*>(data);
  s.bytes.assign(p, p + (p ? size : 0));
  s.has_zip = s.zip.Open(s.bytes.data(), s.bytes.size());
  return s.has_zip;
}

bool HasZip() {
  Store& s = GetStore();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.has_zip;
}

bool ReadFile(const std::wstring& name, std::vector<unsigned char>* out) {
  Store& s = GetStore();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.has_zip && s.zip.Read(name, out);
}

Gdiplus::Bitmap* GetImage(const std::wstring& name) {
  if (name.empty()) return nullptr;
  EnsureGdiplus();
  Store& s = GetStore();
  std::lock_guard<std::mutex> hold(s.lock);
  auto key = Key(name);
  auto it = s.images.find(key);
  if (it == s.images.end()) {
    std::vector<unsigned char> bytes;
    std::unique_ptr<Gdiplus::Bitmap> image;
    if (s.has_zip && s.zip.Read(name, &bytes)) image = Decode(bytes);
    it = s.images.emplace(key, std::move(image)).first;
  }
  return it->second.get();
}

}  // namespace resources
}  // namespace DuiLib

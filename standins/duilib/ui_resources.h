// The process's skin archive and the images decoded from it.
#pragma once

#include <string>
#include <vector>

namespace Gdiplus {
class Bitmap;
}

namespace DuiLib {
namespace resources {

// Keeps a copy of the archive; false (and no archive) when it is unreadable.
bool SetZip(const void* data, size_t size);
bool HasZip();
bool ReadFile(const std::wstring& name, std::vector<unsigned char>* out);
// A decoded image, cached for the process; null when missing or unreadable.
Gdiplus::Bitmap* GetImage(const std::wstring& name);

}  // namespace resources
}  // namespace DuiLib

// Parsing of skin attribute values.
#pragma once

#include <windows.h>

#include <string>

namespace DuiLib {

// "l,t,r,b" (missing or bad parts read as 0).
RECT ParseRect(const std::wstring& text);
// "cx,cy".
SIZE ParseSize(const std::wstring& text);
// "true" or "1".
bool ParseBool(const std::wstring& text);
// "#AARRGGBB", "#RRGGBB" (opaque) or "0xAARRGGBB"; 0 when unreadable.
DWORD ParseColor(const std::wstring& text);
// Decimal integer; 0 when unreadable.
int ParseInt(const std::wstring& text);

// An image reference: a bare file name, or "file='a.png' source='l,t,r,b'
// dest='l,t,r,b'" (source: part of the image; dest: inside the control).
struct ImageSpec {
  std::wstring file;
  RECT source{};  // all zero: the whole image
  RECT dest{};    // all zero: the whole control
  bool has_source = false;
  bool has_dest = false;
};
ImageSpec ParseImageSpec(const std::wstring& text);

// "left", "center", "right", "top", "vcenter", "bottom" joined by commas or
// blanks; returns DrawText flags replacing the horizontal/vertical parts of base.
UINT ParseAlign(const std::wstring& text, UINT base);

std::wstring Utf8ToWide(const char* text);
std::string WideToUtf8(const std::wstring& text);

}  // namespace DuiLib

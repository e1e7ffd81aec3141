#include "wide_to_utf8.h"

#include <windows.h>

#include <vector>

CWideToUtf8::CWideToUtf8(const wchar_t* text) : wide_(text ? text : L"") {}

const char* CWideToUtf8::GetUtf8() {
  if (utf8_.empty() && !wide_.empty()) {
    const int wide_length = static_cast<int>(wide_.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, wide_.c_str(), wide_length, nullptr, 0, nullptr, nullptr);
    if (length > 0) {
      // Room for the text and a terminating zero, in steps of 16 bytes.
      std::vector<char> buffer(length / 16 * 16 + 16, '\0');
      WideCharToMultiByte(CP_UTF8, 0, wide_.c_str(), wide_length, buffer.data(), length, nullptr, nullptr);
      utf8_ = buffer.data();
    }
  }
  return utf8_.c_str();
}

// A wide text and its UTF-8 form, converted once on first use.
#pragma once

#include <string>

class CWideToUtf8 {
 public:
  explicit CWideToUtf8(const wchar_t* text);  // null counts as empty
  CWideToUtf8(const CWideToUtf8&) = delete;
  CWideToUtf8& operator=(const CWideToUtf8&) = delete;

  // The UTF-8 text, valid while this object lives.
  const char* GetUtf8();

 private:
  std::wstring wide_;
  std::string utf8_;
};

// Shapes a fuzz input takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The input as UTF-16LE code units (a last odd byte is dropped), split into
// two texts at the first 0 unit; one text when there is none.
inline std::vector<std::wstring> SplitUtf16Pair(const uint8_t* data, size_t size) {
  std::vector<std::wstring> texts(1);
  for (size_t i = 0; i + 1 < size; i += 2) {
    const wchar_t unit = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
    if (unit == 0 && texts.size() == 1) {
      texts.emplace_back();
    } else {
      texts.back().push_back(unit);
    }
  }
  return texts;
}

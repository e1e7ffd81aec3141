// UTF-16 and UTF-8 conversions for tests and test tools.
#pragma once

#include <string>

namespace lumora_test {

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

}  // namespace lumora_test

// UTF-16 and UTF-8 conversions for tests and test tools.
#pragma once

#include <string>

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

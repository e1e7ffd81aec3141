// Base64 decoding of the helper's start argument.
#pragma once

#include <cstddef>
#include <string>

// Decodes the first `length` characters of `text` (standard alphabet; any
// other character counts as 0; CR and LF where a group would begin are
// skipped) and adds the number of bytes produced to `count`. A last group cut
// short reads as if padded with "=".
std::string Base64Decode(const char* text, size_t length, int& count);

// Text and file helpers of the RTC stand-in.
#pragma once

#include <stddef.h>

#include <string>

namespace rtc_standin {

std::wstring Widen(const std::string& utf8);

// The value of an environment variable, empty when unset.
std::wstring EnvVar(const wchar_t* name);

// Writes `size` bytes as the whole file; false when it cannot.
bool WriteWholeFile(const std::wstring& path, const void* data, size_t size);

}  // namespace rtc_standin

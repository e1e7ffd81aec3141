// The SDK's parameter interface for one operation, and the JSON texts the
// adapter hands it.
#pragma once

#include <string>

#include "rtc_sdk.h"

namespace NS_MediaAdapter {

// Queries the parameter interface on construction and releases it on
// destruction; empty when the engine is null or the query fails.
class ScopedRtcParameters {
 public:
  explicit ScopedRtcParameters(agora::rtc::IEngine* engine);
  ~ScopedRtcParameters();
  ScopedRtcParameters(const ScopedRtcParameters&) = delete;
  ScopedRtcParameters& operator=(const ScopedRtcParameters&) = delete;

  explicit operator bool() const { return params_ != nullptr; }
  agora::rtc::IRtcParameters* operator->() const { return params_; }

 private:
  agora::rtc::IRtcParameters* params_ = nullptr;
};

// Longest JSON text handed to the SDK; longer texts are cut.
constexpr size_t kMaxJsonText = 510;

// printf-style JSON text, cut to kMaxJsonText characters.
std::string FormatJson(const char* format, ...);

const char* BoolText(bool value);

// `text` as the inside of a JSON string: quotes, backslashes and control
// characters escaped.
std::string JsonEscape(const char* text);

}  // namespace NS_MediaAdapter

#include "rtc_parameters.h"

#include <stdarg.h>
#include <stdio.h>

namespace NS_MediaAdapter {

ScopedRtcParameters::ScopedRtcParameters(agora::rtc::IEngine* engine) {
  if (!engine) return;
  void* out = nullptr;
  if (engine->queryInterface(agora::rtc::kParametersId, &out) == 0) {
    params_ = static_cast<agora::rtc::IRtcParameters*>(out);
  }
}

ScopedRtcParameters::~ScopedRtcParameters() {
  if (params_) params_->release();
}

std::string FormatJson(const char* format, ...) {
  char text[kMaxJsonText + 2] = {};
  va_list args;
  va_start(args, format);
  _vsnprintf(text, kMaxJsonText, format, args);
  va_end(args);
  text[kMaxJsonText] = '\0';
  return text;
}

const char* BoolText(bool value) { return value ? "true" : "false"; }

std::string JsonEscape(const char* text) {
  std::string escaped;
  for (const char* at = text ? text : ""; *at; ++at) {
    const unsigned char c = static_cast<unsigned char>(*at);
    if (c == '"' || c == '\\') {
      escaped += '\\';
      escaped += static_cast<char>(c);
    } else if (c < 0x20) {
      char code[8];
      _snprintf(code, sizeof(code) - 1, "\\u%04x", c);
      code[sizeof(code) - 1] = '\0';
      escaped += code;
    } else {
      escaped += static_cast<char>(c);
    }
  }
  return escaped;
}

}  // namespace NS_MediaAdapter

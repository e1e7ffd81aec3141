#include "json_reading.h"

bool ParseJson(const std::string& text, Json::Value* root) {
  Json::Reader reader;
  return reader.parse(text, *root, false);
}

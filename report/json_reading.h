// jsoncpp reading as the report builders use it: the classic reader with its
// default features (comments allowed, any value as the root).
#pragma once

#include <string>

#include <json/json.h>

// False when `text` is not JSON. May throw Json::Exception (nesting too deep).
bool ParseJson(const std::string& text, Json::Value* root);

// Base64 (RFC 4648, with padding) for the helper's start argument.
#pragma once

#include <string>

std::string Base64Encode(const std::string& bytes);

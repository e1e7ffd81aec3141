#include "screenshare/commands/base64.h"

#include <cstdint>

namespace {

uint8_t SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;
}

}  // namespace

std::string Base64Decode(const char* text, size_t length, int& count) {
  std::string bytes;
  if (!text) return bytes;
  size_t pos = 0;
  while (pos < length) {
    if (text[pos] == '\r' || text[pos] == '\n') {
      ++pos;
      continue;
    }
    char group[4];
    uint8_t sextet[4];
    for (size_t i = 0; i < 4; ++i) {
      group[i] = pos + i < length ? text[pos + i] : '=';
      sextet[i] = SextetOf(group[i]);
    }
    bytes.push_back(static_cast<char>(sextet[0] << 2 | sextet[1] >> 4));
    if (group[2] != '=') {
      bytes.push_back(static_cast<char>((sextet[1] & 0x0F) << 4 | sextet[2] >> 2));
      if (group[3] != '=') bytes.push_back(static_cast<char>((sextet[2] & 0x03) << 6 | sextet[3]));
    }
    pos += 4;
  }
  count += static_cast<int>(bytes.size());
  return bytes;
}

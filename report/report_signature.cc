// The request signature: the only place that sees the signing key.
#include "qen_log_socket.h"

#include "report_key.h"
#include "sha1_digest.h"

std::string CQenLogSocket::SignTimestamp(int64_t ts) {
  static const char kKey[] = LUMORA_REPORT_KEY;
  static_assert(sizeof(kKey) == 41, "the signing key has 40 characters");

  const std::string ts_text = TimestampText(ts);
  CSha1Digest sha;
  sha.Reset();
  sha.Update(reinterpret_cast<const uint8_t*>(kKey), sizeof(kKey) - 1);
  sha.Update(reinterpret_cast<const uint8_t*>(ts_text.data()), static_cast<unsigned>(ts_text.size()));
  sha.Finish();
  uint8_t digest[CSha1Digest::kDigestSize];
  sha.GetDigest(digest);
  return ToHex(digest, sizeof(digest));
}

std::string CQenLogSocket::ToHex(const uint8_t* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

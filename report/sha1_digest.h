// SHA-1 (FIPS 180-1) for the report request signature.
#pragma once

#include <cstdint>

class CSha1Digest {
 public:
  static constexpr unsigned kDigestSize = 20;

  CSha1Digest();
  ~CSha1Digest();
  CSha1Digest(const CSha1Digest&) = delete;
  CSha1Digest& operator=(const CSha1Digest&) = delete;

  void Reset();
  void Update(const uint8_t* data, unsigned count);
  // Pads, stores the digest and wipes the chaining state.
  void Finish();
  void GetDigest(uint8_t* out) const;

 private:
  void ProcessBlock(const uint8_t* block);

  uint32_t state_[5];
  uint32_t length_low_;   // message length in bits, low half
  uint32_t length_high_;  // and high half
  uint8_t buffer_[64];
  uint8_t digest_[kDigestSize];
  uint32_t work_[16];
};

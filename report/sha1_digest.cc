#include "sha1_digest.h"

#include <cstring>

namespace {

uint32_t Rotl(uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

}  // namespace

CSha1Digest::CSha1Digest() { Reset(); }

CSha1Digest::~CSha1Digest() { Reset(); }

void CSha1Digest::Reset() {
  state_[0] = 0x67452301;
  state_[1] = 0xEFCDAB89;
  state_[2] = 0x98BADCFE;
  state_[3] = 0x10325476;
  state_[4] = 0xC3D2E1F0;
  length_low_ = 0;
  length_high_ = 0;
  std::memset(buffer_, 0, sizeof(buffer_));
  std::memset(digest_, 0, sizeof(digest_));
  std::memset(work_, 0, sizeof(work_));
}

void CSha1Digest::Update(const uint8_t* data, unsigned count) {
  if (!data || count == 0) return;
  unsigned used = (length_low_ >> 3) & 63;
  uint32_t bits_low = length_low_ + (static_cast<uint32_t>(count) << 3);
  if (bits_low < length_low_) ++length_high_;
  length_high_ += count >> 29;
  length_low_ = bits_low;

  while (count > 0) {
    unsigned take = 64 - used;
    if (take > count) take = count;
    std::memcpy(buffer_ + used, data, take);
    used += take;
    data += take;
    count -= take;
    if (used == 64) {
      ProcessBlock(buffer_);
      used = 0;
    }
  }
}

void CSha1Digest::Finish() {
  uint8_t length_bytes[8];
  for (int i = 0; i < 4; ++i) {
    length_bytes[i] = static_cast<uint8_t>(length_high_ >> (24 - 8 * i));
    length_bytes[4 + i] = static_cast<uint8_t>(length_low_ >> (24 - 8 * i));
  }
  const uint8_t one = 0x80;
  const uint8_t zero = 0;
  Update(&one, 1);
  while (((length_low_ >> 3) & 63) != 56) Update(&zero, 1);
  Update(length_bytes, 8);

  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 4; ++j)
      digest_[4 * i + j] = static_cast<uint8_t>(state_[i] >> (24 - 8 * j));
  }
  std::memset(buffer_, 0, sizeof(buffer_));
  std::memset(work_, 0, sizeof(work_));
  std::memset(state_, 0, sizeof(state_));
  length_low_ = length_high_ = 0;
}

void CSha1Digest::GetDigest(uint8_t* out) const {
  if (out) std::memcpy(out, digest_, sizeof(digest_));
}

void CSha1Digest::ProcessBlock(const uint8_t* block) {
  // The 80-word schedule is kept in a 16-word ring.
  for (int i = 0; i < 16; ++i) {
    work_[i] = (uint32_t{block[4 * i]} << 24) | (uint32_t{block[4 * i + 1]} << 16) |
               (uint32_t{block[4 * i + 2]} << 8) | uint32_t{block[4 * i + 3]};
  }
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t w;
    if (t < 16) {
      w = work_[t];
    } else {
      w = Rotl(work_[(t + 13) & 15] ^ work_[(t + 8) & 15] ^ work_[(t + 2) & 15] ^ work_[t & 15], 1);
      work_[t & 15] = w;
    }
    uint32_t f, k;
    if (t < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999;
    } else if (t < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1;
    } else if (t < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDC;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6;
    }
    uint32_t temp = Rotl(a, 5) + f + e + k + w;
    e = d;
    d = c;
    c = Rotl(b, 30);
    b = a;
    a = temp;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
  state_[4] += e;
}

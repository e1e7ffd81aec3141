#include "sha1_digest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const uint8_t* bytes, unsigned n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// Feeds `text` `repeat` times in chunks of `chunk` bytes.
std::string Sha1Hex(const std::string& text, unsigned repeat = 1, unsigned chunk = 0) {
  CSha1Digest sha;
  for (unsigned r = 0; r < repeat; ++r) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    unsigned size = static_cast<unsigned>(text.size());
    unsigned step = chunk ? chunk : size;
    for (unsigned at = 0; at < size; at += step)
      sha.Update(data + at, size - at < step ? size - at : step);
  }
  sha.Finish();
  uint8_t digest[CSha1Digest::kDigestSize];
  sha.GetDigest(digest);
  return Hex(digest, sizeof(digest));
}

TEST(Sha1DigestTest, StandardVectors) {
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  const std::string two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(Sha1Hex(two_blocks), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // Split at every odd size: the block buffer must carry over correctly.
  EXPECT_EQ(Sha1Hex(two_blocks, 1, 7), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(Sha1Hex("a", 1000000), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1DigestTest, PaddingBoundaries) {
  // 55, 56 and 64 bytes put the length into the same or the next block.
  EXPECT_EQ(Sha1Hex(std::string(55, 'a')), "c1c8bbdc22796e28c0e15163d20899b65621d65a");
  EXPECT_EQ(Sha1Hex(std::string(56, 'a')), "c2db330f6083854c99d4b5bfb6e8f29f201be699");
  EXPECT_EQ(Sha1Hex(std::string(64, 'a')), "0098ba824b5c16427bd7a1122a5a442a25ec644d");
}

TEST(Sha1DigestTest, ResetStartsOver) {
  CSha1Digest sha;
  sha.Update(reinterpret_cast<const uint8_t*>("garbage"), 7);
  sha.Reset();
  sha.Update(reinterpret_cast<const uint8_t*>("abc"), 3);
  sha.Finish();
  uint8_t digest[CSha1Digest::kDigestSize];
  sha.GetDigest(digest);
  EXPECT_EQ(Hex(digest, sizeof(digest)), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace

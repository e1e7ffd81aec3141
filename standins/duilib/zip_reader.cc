#include "zip_reader.h"

#include <zlib.h>

#include <cstring>

#include "ui_attributes.h"

namespace DuiLib {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;

uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string FoldName(std::string name) {
  for (auto& c : name) {
    if (c == '\\') c = '/';
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

bool Inflate(const unsigned char* in, uint32_t in_size, unsigned char* out, uint32_t out_size) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = in_size;
  z.next_out = out;
  z.avail_out = out_size;
  int rc = inflate(&z, Z_FINISH);
  bool ok = rc == Z_STREAM_END && z.total_out == out_size;
  inflateEnd(&z);
  return ok;
}

}  // namespace

bool ZipReader::Open(const void* data, size_t size) {
  data_ = static_cast<const unsigned char*>(data);
  size_ = size;
  entries_.clear();
  if (!data_ || size_ < kEndSize) return false;

  // The end record sits in the last 22 bytes plus a comment of up to 64 KiB.
  size_t end = 0;
  bool found = false;
  size_t lowest = size_ > kEndSize + 0xFFFF ? size_ - kEndSize - 0xFFFF : 0;
  for (size_t at = size_ - kEndSize + 1; at-- > lowest;) {
    if (Read32(data_ + at) == kEndSignature) {
      end = at;
      found = true;
      break;
    }
  }
  if (!found) return false;
  uint16_t count = Read16(data_ + end + 10);
  uint32_t dir_size = Read32(data_ + end + 12);
  uint32_t dir_offset = Read32(data_ + end + 16);
  if (dir_offset > end || dir_size > end - dir_offset) return false;

  size_t at = dir_offset;
  size_t dir_end = size_t{dir_offset} + dir_size;
  for (uint16_t i = 0; i < count; ++i) {
    if (at + kCentralSize > dir_end || Read32(data_ + at) != kCentralSignature) {
      entries_.clear();
      return false;
    }
    const unsigned char* h = data_ + at;
    Entry e;
    e.flags = Read16(h + 8);
    e.method = Read16(h + 10);
    e.crc = Read32(h + 16);
    e.packed_size = Read32(h + 20);
    e.size = Read32(h + 24);
    uint16_t name_len = Read16(h + 28);
    size_t extra = size_t{Read16(h + 30)} + Read16(h + 32);
    e.local_offset = Read32(h + 42);
    if (at + kCentralSize + name_len + extra > dir_end) {
      entries_.clear();
      return false;
    }
    e.name.assign(reinterpret_cast<const char*>(h + kCentralSize), name_len);
    entries_.push_back(std::move(e));
    at += kCentralSize + name_len + extra;
  }
  return true;
}

const ZipReader::Entry* ZipReader::Find(const std::wstring& name) const {
  std::string want = FoldName(WideToUtf8(name));
  for (const auto& e : entries_) {
    if (FoldName(e.name) == want) return &e;
  }
  return nullptr;
}

bool ZipReader::Contains(const std::wstring& name) const { return Find(name) != nullptr; }

bool ZipReader::Read(const std::wstring& name, std::vector<unsigned char>* out) const {
  const Entry* e = Find(name);
  if (!e || (e->flags & 1) || e->size > kMaxEntrySize) return false;
  size_t local = e->local_offset;
  if (local > size_ || size_ - local < kLocalSize || Read32(data_ + local) != kLocalSignature)
    return false;
  size_t start = local + kLocalSize + Read16(data_ + local + 26) + Read16(data_ + local + 28);
  if (start > size_ || size_ - start < e->packed_size) return false;
  const unsigned char* packed = data_ + start;

  std::vector<unsigned char> bytes(e->size);
  if (e->method == 0) {
    if (e->packed_size != e->size) return false;
    if (e->size) std::memcpy(bytes.data(), packed, e->size);
  } else if (e->method == 8) {
    if (e->size && !Inflate(packed, e->packed_size, bytes.data(), e->size)) return false;
  } else {
    return false;
  }
  uLong crc = crc32(0L, Z_NULL, 0);
  if (e->size) crc = crc32(crc, bytes.data(), e->size);
  if (crc != e->crc) return false;
  *out = std::move(bytes);
  return true;
}

}  // namespace DuiLib

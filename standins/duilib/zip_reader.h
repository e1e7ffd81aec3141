// Reads the entries of a zip archive held in memory: stored and deflated
// entries, no encryption, no zip64.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace DuiLib {

class ZipReader {
 public:
  // Largest entry the reader inflates.
  static constexpr uint32_t kMaxEntrySize = 64u << 20;

  // Reads the central directory. The bytes must outlive the reader. False
  // when the data is not a readable zip archive.
  bool Open(const void* data, size_t size);

  // Names are matched without regard to ASCII case, with '\' read as '/'.
  bool Contains(const std::wstring& name) const;
  // The entry's bytes; false when it is missing, damaged, encrypted, of an
  // unknown method or larger than kMaxEntrySize.
  bool Read(const std::wstring& name, std::vector<unsigned char>* out) const;

  size_t entry_count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;  // as stored (UTF-8 or ASCII)
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t packed_size = 0;
    uint32_t size = 0;
    uint32_t local_offset = 0;
  };
  const Entry* Find(const std::wstring& name) const;

  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace DuiLib

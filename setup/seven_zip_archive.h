// A 7z archive file opened with the LZMA SDK's decoder, read entry by entry.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "7z.h"
#include "7zFile.h"

class SevenZipArchive {
 public:
  enum class OpenResult { kOk, kFileFailed, kDatabaseFailed };

  SevenZipArchive();
  ~SevenZipArchive();
  SevenZipArchive(const SevenZipArchive&) = delete;
  SevenZipArchive& operator=(const SevenZipArchive&) = delete;

  // Opens the file and reads the archive database. Call once.
  OpenResult Open(const wchar_t* path);
  // As Open, through a duplicate of the open `file` (read access), read from
  // its start: the file that was checked, whatever its name is by now.
  OpenResult Open(HANDLE file);

  uint32_t entry_count() const;
  // The stored name, separators as stored.
  std::wstring EntryName(uint32_t index) const;
  bool IsFolder(uint32_t index) const;
  // False when the archive stores no attributes for the entry.
  bool GetAttributes(uint32_t index, DWORD* attributes) const;

  // Decodes the entry; on SZ_OK `data` and `size` describe its bytes, valid
  // until the next call. The current solid block stays cached, so the entries
  // of one block are decoded once. A block of LZMA2, with or without the x86
  // branch filter, is decoded ahead on a worker thread, and an entry waits
  // only for its own bytes; any other block, or one for which memory or the
  // thread is refused, is decoded whole on first use.
  int Extract(uint32_t index, const uint8_t** data, size_t* size);

 private:
  class AheadDecoder;

  // Starts decoding `folder` ahead when its coders allow and memory and a
  // thread are to be had; false otherwise.
  bool StartAhead(uint32_t folder);
  OpenResult ReadDatabase();
  int ExtractAhead(uint32_t index, const uint8_t** data, size_t* size);
  void Close();

  CFileInStream file_stream_;
  CLookToRead2 look_stream_;
  CSzArEx db_;
  bool file_open_ = false;
  uint32_t block_index_ = 0xFFFFFFFF;
  Byte* out_buffer_ = nullptr;
  size_t out_buffer_size_ = 0;
  std::unique_ptr<AheadDecoder> ahead_;
  // The last block that could not be decoded ahead: it is not tried again.
  uint32_t refused_block_ = 0xFFFFFFFF;
};

#include "seven_zip_archive.h"

#include "7zCrc.h"

namespace {

constexpr size_t kLookBufferSize = 1 << 18;

void* HeapAllocate(ISzAllocPtr, size_t size) {
  return size ? ::HeapAlloc(::GetProcessHeap(), 0, size) : nullptr;
}

void HeapRelease(ISzAllocPtr, void* address) {
  if (address) ::HeapFree(::GetProcessHeap(), 0, address);
}

// The database and the decoder's scratch memory both come from the process heap.
const ISzAlloc kMainAlloc = {HeapAllocate, HeapRelease};
const ISzAlloc kTempAlloc = {HeapAllocate, HeapRelease};

}  // namespace

SevenZipArchive::SevenZipArchive() {
  FileInStream_CreateVTable(&file_stream_);
  file_stream_.wres = 0;
  LookToRead2_CreateVTable(&look_stream_, False);
  look_stream_.buf = nullptr;
  look_stream_.bufSize = 0;
  look_stream_.realStream = &file_stream_.vt;
  LookToRead2_INIT(&look_stream_);
  SzArEx_Init(&db_);
}

SevenZipArchive::~SevenZipArchive() { Close(); }

SevenZipArchive::OpenResult SevenZipArchive::Open(const wchar_t* path) {
  if (InFile_OpenW(&file_stream_.file, path) != 0) return OpenResult::kFileFailed;
  file_open_ = true;

  look_stream_.buf = static_cast<Byte*>(HeapAllocate(&kMainAlloc, kLookBufferSize));
  if (!look_stream_.buf) return OpenResult::kDatabaseFailed;
  look_stream_.bufSize = kLookBufferSize;
  LookToRead2_INIT(&look_stream_);

  CrcGenerateTable();
  if (SzArEx_Open(&db_, &look_stream_.vt, &kMainAlloc, &kTempAlloc) != SZ_OK)
    return OpenResult::kDatabaseFailed;
  return OpenResult::kOk;
}

uint32_t SevenZipArchive::entry_count() const { return db_.NumFiles; }

std::wstring SevenZipArchive::EntryName(uint32_t index) const {
  const size_t length = SzArEx_GetFileNameUtf16(&db_, index, nullptr);
  if (length <= 1) return std::wstring();
  std::wstring name(length, L'\0');
  SzArEx_GetFileNameUtf16(&db_, index, reinterpret_cast<UInt16*>(&name[0]));
  name.resize(length - 1);
  return name;
}

bool SevenZipArchive::IsFolder(uint32_t index) const { return SzArEx_IsDir(&db_, index); }

bool SevenZipArchive::GetAttributes(uint32_t index, DWORD* attributes) const {
  if (!SzBitWithVals_Check(&db_.Attribs, index)) return false;
  *attributes = db_.Attribs.Vals[index];
  return true;
}

int SevenZipArchive::Extract(uint32_t index, const uint8_t** data, size_t* size) {
  size_t offset = 0;
  size_t processed = 0;
  const SRes res = SzArEx_Extract(&db_, &look_stream_.vt, index, &block_index_, &out_buffer_,
                                  &out_buffer_size_, &offset, &processed, &kMainAlloc,
                                  &kTempAlloc);
  if (res != SZ_OK) return res;
  *data = out_buffer_ ? out_buffer_ + offset : nullptr;
  *size = processed;
  return SZ_OK;
}

void SevenZipArchive::Close() {
  HeapRelease(&kMainAlloc, out_buffer_);
  out_buffer_ = nullptr;
  SzArEx_Free(&db_, &kMainAlloc);
  HeapRelease(&kMainAlloc, look_stream_.buf);
  look_stream_.buf = nullptr;
  if (file_open_) File_Close(&file_stream_.file);
  file_open_ = false;
}

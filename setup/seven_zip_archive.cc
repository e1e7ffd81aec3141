#include "seven_zip_archive.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "7zCrc.h"
#include "Bra.h"
#include "Lzma2Dec.h"
#include "decode_ahead_start.h"
#include "log.h"

namespace {

constexpr size_t kLookBufferSize = 1 << 18;
// Input bytes handed to the decoder at a time, as the SDK's own loop does.
constexpr size_t kDecodeStep = 1 << 18;
constexpr UInt32 kNoFolder = 0xFFFFFFFF;
constexpr UInt32 kMethodLzma2 = 0x21;
constexpr UInt32 kMethodBcj = 0x3030103;
// Above it the decoder knows no dictionary size.
constexpr Byte kMaxLzma2Prop = 40;

void* HeapAllocate(ISzAllocPtr, size_t size) {
  return size ? ::HeapAlloc(::GetProcessHeap(), 0, size) : nullptr;
}

void HeapRelease(ISzAllocPtr, void* address) {
  if (address) ::HeapFree(::GetProcessHeap(), 0, address);
}

// The database and the decoder's scratch memory both come from the process heap.
const ISzAlloc kMainAlloc = {HeapAllocate, HeapRelease};
const ISzAlloc kTempAlloc = {HeapAllocate, HeapRelease};

// What decoding one solid block ahead needs: where its packed stream lies,
// its LZMA2 property byte and whether the x86 filter follows.
struct AheadPlan {
  UInt64 pack_position = 0;
  UInt64 pack_size = 0;
  Byte lzma2_prop = 0;
  bool bcj = false;
  size_t size = 0;
};

// True for a block the SDK would decode as one LZMA2 stream, optionally
// followed by the x86 filter, with per-entry checksums only. Anything else,
// including what the SDK would refuse, is left to SzArEx_Extract.
bool PlanAhead(const CSzArEx& db, UInt32 folder_index, AheadPlan* plan) {
  const CSzAr& ar = db.db;
  if (folder_index >= ar.NumFolders || SzBitWithVals_Check(&ar.FolderCRCs, folder_index))
    return false;
  CSzData data;
  data.Data = ar.CodersData + ar.FoCodersOffsets[folder_index];
  data.Size = ar.FoCodersOffsets[folder_index + 1] - ar.FoCodersOffsets[folder_index];
  const Byte* props = data.Data;
  CSzFolder folder;
  if (SzGetNextFolderItem(&folder, &data) != SZ_OK || data.Size != 0 ||
      folder.UnpackStream != ar.FoToMainUnpackSizeIndex[folder_index] ||
      folder.NumCoders < 1 || folder.NumCoders > 2 || folder.NumPackStreams != 1 ||
      folder.PackStreams[0] != 0)
    return false;
  const CSzCoderInfo& main = folder.Coders[0];
  if (main.MethodID != kMethodLzma2 || main.NumStreams != 1 || main.PropsSize != 1 ||
      props[main.PropsOffset] > kMaxLzma2Prop)
    return false;
  if (folder.NumCoders == 2) {
    const CSzCoderInfo& filter = folder.Coders[1];
    if (filter.MethodID != kMethodBcj || filter.NumStreams != 1 || filter.PropsSize != 0 ||
        folder.NumBonds != 1 || folder.Bonds[0].InIndex != 1 || folder.Bonds[0].OutIndex != 0)
      return false;
    plan->bcj = true;
  } else if (folder.NumBonds != 0) {
    return false;
  }
  const UInt64 size = SzAr_GetFolderUnpackSize(&ar, folder_index);
  if (size == 0 || static_cast<size_t>(size) != size) return false;
  const UInt64* pack = ar.PackPositions + ar.FoStartPackStreamIndex[folder_index];
  plan->pack_position = db.dataPos + pack[0];
  plan->pack_size = pack[1] - pack[0];
  plan->lzma2_prop = props[main.PropsOffset];
  plan->size = static_cast<size_t>(size);
  return true;
}

}  // namespace

// Decodes one solid block into its buffer on a worker thread and tells how
// much of the buffer is final (decoded and filtered), so that the block's
// entries can be written while the rest is decoded. The decoding and its
// checks are those of the SDK for such a block.
class SevenZipArchive::AheadDecoder {
 public:
  AheadDecoder(UInt32 folder, const AheadPlan& plan, ILookInStreamPtr stream)
      : folder_(folder), plan_(plan), stream_(stream) {
    Lzma2Dec_CONSTRUCT(&state_)
  }
  ~AheadDecoder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ReleaseDecoder();
    HeapRelease(&kMainAlloc, buffer_);
  }
  AheadDecoder(const AheadDecoder&) = delete;
  AheadDecoder& operator=(const AheadDecoder&) = delete;

  // Takes the block's buffer and the decoder's memory, then starts the
  // worker: nothing is taken on the worker, so a refusal shows here. Null
  // when started, else what was refused ("memory" or "thread").
  const wchar_t* Start() {
    buffer_ = static_cast<Byte*>(AllocateAheadMemory(AheadMemory::kBlock, plan_.size));
    if (!buffer_ || Lzma2Dec_AllocateProbs(&state_, plan_.lzma2_prop, &kTempAlloc) != SZ_OK)
      return L"memory";
    const size_t dictionary = state_.decoder.prop.dicSize < plan_.size
                                  ? static_cast<size_t>(state_.decoder.prop.dicSize)
                                  : plan_.size;
    state_.decoder.dic =
        static_cast<Byte*>(AllocateAheadMemory(AheadMemory::kDictionary, dictionary));
    if (!state_.decoder.dic) return L"memory";
    state_.decoder.dicBufSize = dictionary;
    if (!StartAheadThread(&thread_, [this] { Finish(Decode()); })) return L"thread";
    return nullptr;
  }

  UInt32 folder() const { return folder_; }
  const Byte* buffer() const { return buffer_; }
  size_t size() const { return plan_.size; }

  // Waits until the first `end` bytes are final: SZ_OK, or the failure that
  // stopped the decoding before them.
  SRes WaitFor(size_t end) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return ready_ >= end || finished_; });
    return ready_ >= end ? SZ_OK : result_;
  }

 private:
  // The SDK's loop over the packed stream, except that the decoder works in
  // a dictionary of its own and its output is copied into the block: the
  // filter may then change the block's bytes while decoding goes on.
  SRes Decode() {
    SRes res = LookInStream_SeekTo(stream_, plan_.pack_position);
    if (res != SZ_OK) return res;
    Lzma2Dec_Init(&state_);

    UInt64 in_left = plan_.pack_size;
    size_t decoded = 0;
    for (;;) {
      if (stop_) {
        res = SZ_ERROR_PROGRESS;
        break;
      }
      const void* in = nullptr;
      size_t look = kDecodeStep;
      if (look > in_left) look = static_cast<size_t>(in_left);
      res = ILookInStream_Look(stream_, &in, &look);
      if (res != SZ_OK) break;
      SizeT in_processed = look;
      SizeT out_processed = plan_.size - decoded;
      ELzmaStatus status;
      res = Lzma2Dec_DecodeToBuf(&state_, buffer_ + decoded, &out_processed,
                                 static_cast<const Byte*>(in), &in_processed, LZMA_FINISH_END,
                                 &status);
      in_left -= in_processed;
      decoded += out_processed;
      if (res != SZ_OK) break;
      if (status == LZMA_STATUS_FINISHED_WITH_MARK) {
        if (decoded != plan_.size || in_left != 0) res = SZ_ERROR_DATA;
        break;
      }
      if (in_processed == 0 && out_processed == 0) {
        res = SZ_ERROR_DATA;
        break;
      }
      res = ILookInStream_Skip(stream_, in_processed);
      if (res != SZ_OK) break;
      Publish(decoded);
    }
    // The dictionary is not needed while the block's last entries are written.
    ReleaseDecoder();
    return res;
  }

  void ReleaseDecoder() {
    HeapRelease(&kTempAlloc, state_.decoder.dic);
    state_.decoder.dic = nullptr;
    Lzma2Dec_FreeProbs(&state_, &kTempAlloc);
  }

  // The filter runs behind the decoder; the bytes it may still change (the
  // last few, which could start an instruction) are not final yet.
  size_t Filter(size_t decoded) {
    if (!plan_.bcj) return decoded;
    Byte* from = buffer_ + filtered_;
    filtered_ += static_cast<size_t>(z7_BranchConvSt_X86_Dec(from, decoded - filtered_,
                                                              static_cast<UInt32>(filtered_),
                                                              &bcj_state_) - from);
    return filtered_;
  }

  void Publish(size_t decoded) {
    const size_t final_end = Filter(decoded);
    std::lock_guard<std::mutex> lock(mutex_);
    ready_ = final_end;
    changed_.notify_all();
  }

  void Finish(SRes res) {
    // At the end the filter has seen every byte: what it left is final.
    if (res == SZ_OK) Filter(plan_.size);
    std::lock_guard<std::mutex> lock(mutex_);
    if (res == SZ_OK) ready_ = plan_.size;
    result_ = res;
    finished_ = true;
    changed_.notify_all();
  }

  const UInt32 folder_;
  const AheadPlan plan_;
  const ILookInStreamPtr stream_;
  Byte* buffer_ = nullptr;
  // Once started, only the worker touches these.
  CLzma2Dec state_;
  size_t filtered_ = 0;
  UInt32 bcj_state_ = Z7_BRANCH_CONV_ST_X86_STATE_INIT_VAL;

  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t ready_ = 0;
  bool finished_ = false;
  SRes result_ = SZ_OK;
};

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
  return ReadDatabase();
}

SevenZipArchive::OpenResult SevenZipArchive::Open(HANDLE file) {
  HANDLE own = INVALID_HANDLE_VALUE;
  if (!::DuplicateHandle(::GetCurrentProcess(), file, ::GetCurrentProcess(), &own, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
    return OpenResult::kFileFailed;
  file_stream_.file.handle = own;
  file_open_ = true;
  // The database is read from where the file stands.
  LARGE_INTEGER start = {};
  if (!::SetFilePointerEx(own, start, nullptr, FILE_BEGIN)) return OpenResult::kFileFailed;
  return ReadDatabase();
}

SevenZipArchive::OpenResult SevenZipArchive::ReadDatabase() {

  look_stream_.buf = static_cast<Byte*>(HeapAllocate(&kMainAlloc, kLookBufferSize));
  if (!look_stream_.buf) return OpenResult::kDatabaseFailed;
  look_stream_.bufSize = kLookBufferSize;
  LookToRead2_INIT(&look_stream_);

  CrcGenerateTable();
  if (SzArEx_Open(&db_, &look_stream_.vt, &kMainAlloc, &kTempAlloc) != SZ_OK)
    return OpenResult::kDatabaseFailed;
  // The first block starts decoding now, while the folders are being made.
  for (uint32_t index = 0; index < db_.NumFiles; ++index) {
    if (db_.FileToFolder[index] != kNoFolder) {
      StartAhead(db_.FileToFolder[index]);
      break;
    }
  }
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

bool SevenZipArchive::StartAhead(uint32_t folder) {
  AheadPlan plan;
  if (!PlanAhead(db_, folder, &plan)) return false;
  // One block in memory at a time.
  ahead_.reset();
  HeapRelease(&kMainAlloc, out_buffer_);
  out_buffer_ = nullptr;
  out_buffer_size_ = 0;
  block_index_ = kNoFolder;
  std::unique_ptr<AheadDecoder> ahead(new AheadDecoder(folder, plan, &look_stream_.vt));
  if (const wchar_t* refused = ahead->Start()) {
    // The SDK needs the block's buffer only, and no thread.
    LogW(3, L"decode ahead of block %u refused (%s), SzArEx_Extract decodes it", folder, refused);
    refused_block_ = folder;
    return false;
  }
  ahead_ = std::move(ahead);
  return true;
}

int SevenZipArchive::ExtractAhead(uint32_t index, const uint8_t** data, size_t* size) {
  const UInt64 start = db_.UnpackPositions[db_.FolderToFile[ahead_->folder()]];
  const size_t offset = static_cast<size_t>(db_.UnpackPositions[index] - start);
  const size_t length = static_cast<size_t>(db_.UnpackPositions[index + 1] - db_.UnpackPositions[index]);
  if (offset > ahead_->size() || length > ahead_->size() - offset) return SZ_ERROR_FAIL;
  const SRes res = ahead_->WaitFor(offset + length);
  if (res != SZ_OK) return res;
  const Byte* bytes = ahead_->buffer() + offset;
  if (SzBitWithVals_Check(&db_.CRCs, index) && CrcCalc(bytes, length) != db_.CRCs.Vals[index])
    return SZ_ERROR_CRC;
  *data = bytes;
  *size = length;
  return SZ_OK;
}

int SevenZipArchive::Extract(uint32_t index, const uint8_t** data, size_t* size) {
  const UInt32 folder = db_.FileToFolder[index];
  if (folder != kNoFolder &&
      ((ahead_ && ahead_->folder() == folder) ||
       (block_index_ != folder && refused_block_ != folder && StartAhead(folder))))
    return ExtractAhead(index, data, size);
  // The SDK's way, one whole block at a time; an entry without data leaves
  // the block being decoded ahead alone.
  if (folder == kNoFolder) {
    *data = nullptr;
    *size = 0;
    return SZ_OK;
  }
  ahead_.reset();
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
  ahead_.reset();
  HeapRelease(&kMainAlloc, out_buffer_);
  out_buffer_ = nullptr;
  SzArEx_Free(&db_, &kMainAlloc);
  HeapRelease(&kMainAlloc, look_stream_.buf);
  look_stream_.buf = nullptr;
  if (file_open_) File_Close(&file_stream_.file);
  file_open_ = false;
}

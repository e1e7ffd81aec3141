#include "extract_7z.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "7zTypes.h"
#include "file_util.h"
#include "log.h"
#include "payload_entry.h"
#include "scoped_handle.h"
#include "seven_zip_archive.h"

uint32_t g_nTotalFiles = 2000;

namespace {

// Replaces whatever file is at `path` with `size` bytes of `data`. Every
// write and the close are checked, so a full disk is a failure.
bool WriteEntryFile(const std::wstring& path, const uint8_t* data, size_t size) {
  // A read-only, hidden or system file in the way would refuse CREATE_ALWAYS.
  if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);

  lumora::ScopedHandle file(CreateFileWithAccess(
      path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr, false));
  if (!file) {
    LogW(3, L"fssNewFile.good() Error, szFileAbsFullName = %s", path.c_str());
    return false;
  }
  while (size > 0) {
    const DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(file.get(), data, chunk, &written, nullptr) || written != chunk) return false;
    data += chunk;
    size -= chunk;
  }
  return ::CloseHandle(file.release()) != FALSE;
}

// Unpacks one entry; SZ_OK or the failure's code.
int ExtractEntry(SevenZipArchive& archive, uint32_t index, const wchar_t* destination) {
  const std::wstring name = NormalizeEntryName(archive.EntryName(index));
  const bool folder = archive.IsFolder(index);
  if (folder && name.empty()) return SZ_OK;
  if (!IsSafeEntryName(name)) {
    LogW(3, L"unsafe entry name, refused: %s", name.c_str());
    return SZ_ERROR_FAIL;
  }
  std::wstring path;
  if (!JoinEntryPath(destination, name, &path)) {
    LogW(3, L"path too long, refused: %s\\%s", destination, name.c_str());
    return SZ_ERROR_FAIL;
  }
  if (folder) {
    CreateDirTree(path.c_str());
    return SZ_OK;
  }

  std::wstring parent = path;
  ::PathRemoveFileSpecW(&parent[0]);
  parent.resize(wcslen(parent.c_str()));
  CreateDirTree(parent.c_str());
  LogW(3, L"%s %s", path.c_str(), parent.c_str());

  const uint8_t* data = nullptr;
  size_t size = 0;
  const int res = archive.Extract(index, &data, &size);
  if (res != SZ_OK) {
    LogW(3, L"SzArEx_Extract Error, res = %d", res);
    return res;
  }
  if (!WriteEntryFile(path, data, size)) return SZ_ERROR_FAIL;

  DWORD attributes = 0;
  if (archive.GetAttributes(index, &attributes))
    ::SetFileAttributesW(path.c_str(), MaskEntryAttributes(attributes));
  return SZ_OK;
}

}  // namespace

bool Extract7zArchive(const wchar_t* archive_path, const wchar_t* destination,
                      const ExtractProgress* progress) {
  if (!archive_path || !destination || !::PathFileExistsW(archive_path) ||
      !::PathFileExistsW(destination))
    return false;

  SevenZipArchive archive;
  switch (archive.Open(archive_path)) {
    case SevenZipArchive::OpenResult::kOk:
      break;
    case SevenZipArchive::OpenResult::kFileFailed:
      LogW(3, L"InFile_OpenW fail szZipFile=%s", archive_path);
      return false;
    case SevenZipArchive::OpenResult::kDatabaseFailed:
      return false;
  }

  g_nTotalFiles = archive.entry_count();
  int res = SZ_OK;
  for (uint32_t index = 0; index < archive.entry_count() && res == SZ_OK; ++index) {
    if (progress && progress->func) progress->func(progress->user, &index);
    res = ExtractEntry(archive, index, destination);
  }
  return res == SZ_OK;
}

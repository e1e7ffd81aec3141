#include "extract_7z.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "7zTypes.h"
#include "entry_file_open.h"
#include "file_util.h"
#include "log.h"
#include "payload_entry.h"
#include "scoped_handle.h"
#include "seven_zip_archive.h"

uint32_t g_nTotalFiles = 2000;

namespace {

// Creates or truncates the file at `path` for writing, all sharing allowed.
HANDLE CreateEntryFile(const std::wstring& path) {
  HANDLE file = OpenEntryFile(path.c_str());
  if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_ACCESS_DENIED) return file;
  // A read-only, hidden or system file in the way refuses CREATE_ALWAYS.
  const DWORD in_way = ::GetFileAttributesW(path.c_str());
  const DWORD refusing = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if (in_way == INVALID_FILE_ATTRIBUTES || (in_way & FILE_ATTRIBUTE_DIRECTORY) ||
      !(in_way & refusing) || !::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL))
    return file;
  file = OpenEntryFile(path.c_str());
  // Still refused (open elsewhere, say): the file stays as it was.
  if (file == INVALID_HANDLE_VALUE) ::SetFileAttributesW(path.c_str(), in_way);
  return file;
}

// Replaces whatever file is at `path` with `size` bytes of `data` and gives it
// `attributes` (none: nullptr). Every write and the close are checked, so a
// full disk is a failure.
bool WriteEntryFile(const std::wstring& path, const uint8_t* data, size_t size,
                    const DWORD* attributes) {
  lumora::ScopedHandle file(CreateEntryFile(path));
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
  // Through the open handle: by path, every file would be looked up and
  // opened once more.
  bool applied = !attributes;
  if (attributes) {
    FILE_BASIC_INFO info = {};
    info.FileAttributes = *attributes;
    applied = ::SetFileInformationByHandle(file.get(), FileBasicInfo, &info, sizeof(info)) != FALSE;
  }
  if (!::CloseHandle(file.release())) return false;
  if (!applied) ::SetFileAttributesW(path.c_str(), *attributes);
  return true;
}

// Unpacks one entry; SZ_OK or the failure's code. `made_folder` is the folder
// whose tree the last file entry made.
int ExtractEntry(SevenZipArchive& archive, uint32_t index, const wchar_t* destination,
                 std::wstring* made_folder) {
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
  // The entries of one folder mostly follow each other: its tree is made once.
  if (parent != *made_folder) {
    CreateDirTree(parent.c_str());
    *made_folder = parent;
  }
  LogW(3, L"%s %s", path.c_str(), parent.c_str());

  const uint8_t* data = nullptr;
  size_t size = 0;
  const int res = archive.Extract(index, &data, &size);
  if (res != SZ_OK) {
    LogW(3, L"SzArEx_Extract Error, res = %d", res);
    return res;
  }
  DWORD attributes = 0;
  const bool has_attributes = archive.GetAttributes(index, &attributes);
  attributes = MaskEntryAttributes(attributes);
  return WriteEntryFile(path, data, size, has_attributes ? &attributes : nullptr) ? SZ_OK
                                                                                 : SZ_ERROR_FAIL;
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
  std::wstring made_folder;
  for (uint32_t index = 0; index < archive.entry_count() && res == SZ_OK; ++index) {
    if (progress && progress->func) progress->func(progress->user, &index);
    res = ExtractEntry(archive, index, destination, &made_folder);
  }
  return res == SZ_OK;
}

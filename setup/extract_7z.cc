#include "extract_7z.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "7zTypes.h"
#include "destination_folder.h"
#include "log.h"
#include "name_facts.h"
#include "payload_entry.h"
#include "scoped_handle.h"
#include "seven_zip_archive.h"

uint32_t g_nTotalFiles = 2000;

namespace {

void LogNotMade(const std::wstring& path, const std::wstring& found) {
  LogW(3, L"fssNewFile.good() Error, szFileAbsFullName = %s", path.c_str());
  if (!found.empty()) LogW(3, L"entry refused, %s: %s", found.c_str(), path.c_str());
}

// Replaces whatever file is at `name` in the destination (full path `path`)
// with `size` bytes of `data` and gives it `attributes` (none: nullptr).
// Every write and the close are checked, so a full disk is a failure.
bool WriteEntryFile(const DestinationFolder& destination, const std::wstring& name,
                    const std::wstring& path, const uint8_t* data, size_t size,
                    const DWORD* attributes) {
  std::wstring found;
  lumora::ScopedHandle file(destination.MakeFile(name, &found));
  if (!file) {
    LogNotMade(path, found);
    return false;
  }
  if (!WriteFileData(file.get(), data, size)) return false;
  // Through the open handle: by path, a link planted meanwhile would be
  // followed.
  if (attributes) SetAttributesThroughHandle(file.get(), *attributes);
  return ::CloseHandle(file.release()) != FALSE;
}

// Unpacks one entry; SZ_OK or the failure's code. `made_folder` is the folder
// whose tree the last file entry made.
int ExtractEntry(SevenZipArchive& archive, uint32_t index, const DestinationFolder& destination,
                 const wchar_t* destination_path, std::wstring* made_folder) {
  const std::wstring name = NormalizeEntryName(archive.EntryName(index));
  const bool folder = archive.IsFolder(index);
  if (folder && name.empty()) return SZ_OK;
  if (!IsSafeEntryName(name)) {
    LogW(3, L"unsafe entry name, refused: %s", name.c_str());
    return SZ_ERROR_FAIL;
  }
  std::wstring path;
  if (!JoinEntryPath(destination_path, name, &path)) {
    LogW(3, L"path too long, refused: %s\\%s", destination_path, name.c_str());
    return SZ_ERROR_FAIL;
  }
  std::wstring found;
  if (folder) {
    if (destination.MakeFolders(name, &found)) return SZ_OK;
    LogNotMade(path, found);
    return SZ_ERROR_FAIL;
  }

  std::wstring parent = path;
  ::PathRemoveFileSpecW(&parent[0]);
  parent.resize(wcslen(parent.c_str()));
  // The entries of one folder mostly follow each other: its tree is made
  // once. What changes under it meanwhile, the file's own check catches.
  const size_t separator = name.rfind(L'\\');
  const std::wstring_view parent_name = std::wstring_view(name).substr(
      0, separator == std::wstring::npos ? 0 : separator);
  if (parent != *made_folder) {
    if (!destination.MakeFolders(parent_name, &found)) {
      made_folder->clear();
      LogNotMade(path, found);
      return SZ_ERROR_FAIL;
    }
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
  return WriteEntryFile(destination, name, path, data, size, has_attributes ? &attributes : nullptr)
             ? SZ_OK
             : SZ_ERROR_FAIL;
}

// Unpacks the opened `archive` into `destination`.
bool ExtractOpenArchive(SevenZipArchive& archive, const DestinationFolder& destination,
                        const ExtractProgress* progress) {
  if (!destination.valid()) {
    LogW(3, L"destination folder not readable: %s", destination.path().c_str());
    return false;
  }
  g_nTotalFiles = archive.entry_count();
  int res = SZ_OK;
  std::wstring made_folder;
  for (uint32_t index = 0; index < archive.entry_count() && res == SZ_OK; ++index) {
    if (progress && progress->func) progress->func(progress->user, &index);
    res = ExtractEntry(archive, index, destination, destination.path().c_str(), &made_folder);
  }
  return res == SZ_OK;
}

}  // namespace

bool Extract7zArchive(const wchar_t* archive_path, const wchar_t* destination,
                      const ExtractProgress* progress) {
  if (!archive_path || !destination || !::PathFileExistsW(archive_path) ||
      !::PathFileExistsW(destination))
    return false;

  SevenZipArchive archive;
  const SevenZipArchive::OpenResult opened = archive.Open(archive_path);
  if (opened == SevenZipArchive::OpenResult::kFileFailed)
    LogW(3, L"InFile_OpenW fail szZipFile=%s", archive_path);
  if (opened != SevenZipArchive::OpenResult::kOk) return false;
  HeldFolder held;
  const NameCheck check = OpenFolderInParent(destination, HeldFolder::kList, &held);
  if (check != NameCheck::kOk) {
    LogW(3, L"destination folder refused, %s: %s", NameCheckText(check), destination);
    return false;
  }
  return ExtractOpenArchive(archive, DestinationFolder(held), progress);
}

bool Extract7zArchive(HANDLE archive_file, const DestinationFolder& destination,
                      const ExtractProgress* progress) {
  SevenZipArchive archive;
  const SevenZipArchive::OpenResult opened = archive.Open(archive_file);
  if (opened == SevenZipArchive::OpenResult::kFileFailed)
    LogW(3, L"archive not readable through its handle, system error %lu", ::GetLastError());
  if (opened != SevenZipArchive::OpenResult::kOk) return false;
  return ExtractOpenArchive(archive, destination, progress);
}

#include "payload_resource.h"

#include <shlwapi.h>

#include "destination_folder.h"
#include "file_util.h"
#include "log.h"
#include "name_facts.h"
#include "resource_file.h"
#include "scoped_handle.h"

namespace {

// Writes the payload resource of `module` to "Active.7z" in `destination`,
// hidden when asked; a file of that name is replaced, a link there removed.
bool WritePayloadFile(const DestinationFolder& destination, HMODULE module, bool hidden) {
  DWORD size = 0;
  const void* bytes = LoadResourceData(module, kPayloadResourceId, kPayloadResourceType, &size);
  if (!bytes || size == 0) return false;
  lumora::ScopedHandle file(destination.MakeFile(kPayloadFileName));
  if (!file) return false;
  if (!WriteFileData(file.get(), bytes, size)) {
    DeleteThroughHandle(file.get());
    return false;
  }
  if (hidden) SetAttributesThroughHandle(file.get(), FILE_ATTRIBUTE_HIDDEN);
  return ::CloseHandle(file.release()) != FALSE;
}

}  // namespace

bool ExtractPayloadResource(const std::wstring& install_folder, HMODULE module, bool hidden,
                            const ExtractProgress* progress) {
  // Room for "\Active.7z": a longer folder is refused, never truncated.
  if (install_folder.empty() || install_folder.size() + 1 + wcslen(kPayloadFileName) >= MAX_PATH)
    return false;
  wchar_t folder[MAX_PATH] = {};
  install_folder.copy(folder, install_folder.size());
  if (!::PathIsDirectoryW(folder)) CreateDirTree(folder);

  wchar_t archive[MAX_PATH] = {};
  wcscpy(archive, folder);
  if (!::PathAppendW(archive, kPayloadFileName)) return false;
  // What could not be written is deleted through its handle: by path, a link
  // planted meanwhile would be followed.
  if (!WritePayloadFile(DestinationFolder(folder), module, hidden)) return false;

  const bool ok = Extract7zArchive(archive, folder, progress);
  LogW(3, L"~~~Unzip7zip, res = %d", ok ? 1 : 0);
  ForceDeleteFile(archive);
  return ok;
}

int ExtractProgressPercent(uint32_t index, uint32_t total) {
  if (total == 0) return 0;
  return static_cast<int>(static_cast<double>(index * 100u / total) * 0.9);
}

#include "payload_resource.h"

#include <shlwapi.h>

#include "file_util.h"
#include "log.h"
#include "resource_file.h"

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
  ForceDeleteFile(archive);

  if (!ExtractResourceToFile(archive, module, kPayloadResourceId, kPayloadResourceType)) {
    ForceDeleteFile(archive);
    return false;
  }
  if (hidden) ::SetFileAttributesW(archive, FILE_ATTRIBUTE_HIDDEN);

  const bool ok = Extract7zArchive(archive, folder, progress);
  LogW(3, L"~~~Unzip7zip, res = %d", ok ? 1 : 0);
  ForceDeleteFile(archive);
  return ok;
}

int ExtractProgressPercent(uint32_t index, uint32_t total) {
  if (total == 0) return 0;
  return static_cast<int>(static_cast<double>(index * 100u / total) * 0.9);
}

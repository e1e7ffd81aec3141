#include "payload_resource.h"

#include "destination_folder.h"
#include "install_folder_hold.h"
#include "log.h"
#include "name_facts.h"
#include "race_hook.h"
#include "resource_file.h"
#include "scoped_handle.h"

namespace {

// Writes the payload resource of `module` to a new "Active.7z" in
// `destination` (at `path`, for the log), hidden when asked. What was at that
// name is removed first (a link as the link), so no other program holds a
// handle on the archive; it is shared for reading only, so none can change
// it. The handle stays open for reading and the delete; invalid on failure,
// when what was written is deleted again through it.
HANDLE WritePayloadFile(const DestinationFolder& destination, const std::wstring& path,
                        HMODULE module, bool hidden) {
  DWORD size = 0;
  const void* bytes = LoadResourceData(module, kPayloadResourceId, kPayloadResourceType, &size);
  if (!bytes || size == 0) {
    LogW(3, L"payload resource missing, %s not written", path.c_str());
    return INVALID_HANDLE_VALUE;
  }
  std::wstring found;
  lumora::ScopedHandle file(destination.MakeNewFile(
      kPayloadFileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
      hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL, &found));
  if (!file) {
    LogW(3, L"%s not written, %s", path.c_str(), found.c_str());
    return INVALID_HANDLE_VALUE;
  }
  if (!WriteFileData(file.get(), bytes, size)) {
    LogW(3, L"%s not written, system error %lu", path.c_str(), ::GetLastError());
    DeleteThroughHandle(file.get());
    return INVALID_HANDLE_VALUE;
  }
  return file.release();
}

}  // namespace

bool ExtractPayloadResource(const HeldFolder& install_folder, HMODULE module, bool hidden,
                            const ExtractProgress* progress) {
  // Room for "\Active.7z": a longer folder is refused, never truncated.
  if (!install_folder.valid() ||
      install_folder.path().size() + 1 + wcslen(kPayloadFileName) >= MAX_PATH)
    return false;
  const DestinationFolder destination(install_folder);
  const std::wstring path = destination.path() + L'\\' + kPayloadFileName;
  lumora::ScopedHandle archive(WritePayloadFile(destination, path, module, hidden));
  if (!archive) return false;
  AtRacePoint(RacePoint::kArchiveWritten, path);

  const bool ok = Extract7zArchive(archive.get(), destination, progress);
  LogW(3, L"~~~Unzip7zip, res = %d", ok ? 1 : 0);
  AtRacePoint(RacePoint::kArchiveUnpacked, path);
  // Through its own handle: by path, a link planted meanwhile would be
  // followed.
  if (!DeleteThroughHandle(archive.get()))
    LogW(3, L"%s not deleted, system error %lu", path.c_str(), ::GetLastError());
  return ok;
}

bool ExtractPayloadResource(const std::wstring& install_folder, HMODULE module, bool hidden,
                            const ExtractProgress* progress) {
  if (install_folder.empty() || install_folder.size() + 1 + wcslen(kPayloadFileName) >= MAX_PATH)
    return false;
  HeldFolder held;
  if (!HoldInstallFolder(install_folder, &held)) return false;
  return ExtractPayloadResource(held, module, hidden, progress);
}

int ExtractProgressPercent(uint32_t index, uint32_t total) {
  if (total == 0) return 0;
  return static_cast<int>(static_cast<double>(index * 100u / total) * 0.9);
}

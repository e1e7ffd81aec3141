// The installer's embedded client archive and its unpacking into the install
// folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "extract_7z.h"
#include "held_folder.h"
#include "resource_ids.h"

constexpr UINT kPayloadResourceId = IDR_PAYLOAD;
constexpr wchar_t kPayloadResourceType[] = L"Active7z";
// The archive's temporary copy in the install folder.
constexpr wchar_t kPayloadFileName[] = L"Active.7z";

// Writes the payload resource of `module` to a new "Active.7z" in the
// checked and held `install_folder` (what was at that name removed first),
// hidden when asked and shared for reading only, unpacks that very file
// there (read through the handle it was written through) and deletes it
// through that handle, whatever the outcome. True when every entry was
// unpacked; false, logged, when a file at that name cannot be removed.
bool ExtractPayloadResource(const HeldFolder& install_folder, HMODULE module, bool hidden,
                            const ExtractProgress* progress);

// As above, into the folder `install_folder`, held for the call
// (HoldInstallFolder).
bool ExtractPayloadResource(const std::wstring& install_folder, HMODULE module, bool hidden,
                            const ExtractProgress* progress);

// The setup window's progress for the entry `index` of `total`: 90 % of the
// share of entries done, so it lies between 0 and 89.
int ExtractProgressPercent(uint32_t index, uint32_t total);

// Embedded resources: their bytes, or a file written from them.
#pragma once

#include <windows.h>

// The bytes of resource `id` of `type` in `module`'s image, null when it is
// missing; `size` (when given) receives its length.
const void* LoadResourceData(HMODULE module, UINT id, const wchar_t* type, DWORD* size);

// Writes resource `id` of `type` to `path` (replacing the file, making missing
// folders, granting "Users"). True only when every byte was written; false for
// a missing or empty resource.
bool ExtractResourceToFile(const wchar_t* path, HMODULE module, UINT id, const wchar_t* type);

#include "resource_file.h"

#include "file_util.h"
#include "scoped_handle.h"

const void* LoadResourceData(HMODULE module, UINT id, const wchar_t* type, DWORD* size) {
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (!info) return nullptr;
  const DWORD length = SizeofResource(module, info);
  HGLOBAL loaded = LoadResource(module, info);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes && size) *size = length;
  return bytes;
}

bool ExtractResourceToFile(const wchar_t* path, HMODULE module, UINT id, const wchar_t* type) {
  DWORD length = 0;
  const void* bytes = LoadResourceData(module, id, type, &length);
  if (!bytes || length == 0) return false;
  lumora::ScopedHandle file(CreateFileWithAccess(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                 FILE_ATTRIBUTE_NORMAL, nullptr, true));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes, length, &written, nullptr) && written == length;
}

// Registry access, always in the registry view of a 32-bit program (HKLM
// Software keys live under HKLM\Software\Wow6432Node on 64-bit Windows), also
// from a 64-bit build. Values are read as the shell registry functions read
// them (REG_EXPAND_SZ expanded).
#pragma once

#include <windows.h>

// Removes `subkey` with all its subkeys and values.
bool RegDeleteKeyTree(HKEY root, const wchar_t* subkey);

// The REG_DWORD value, or `default_value` when it is missing, unreadable or of
// another type.
DWORD RegReadDword(HKEY root, const wchar_t* subkey, const wchar_t* value, DWORD default_value);

// Reads a REG_SZ or REG_EXPAND_SZ value into `buffer` of `size` bytes (a size
// of exactly 260 is taken as 260 characters). The buffer is zeroed first and
// always ends with a terminator; false, with an empty buffer, when the value is
// missing, of another type or does not fit in size - 2 bytes.
bool RegReadString(HKEY root, const wchar_t* subkey, const wchar_t* value, wchar_t* buffer, DWORD size);

// Writes `text` as REG_SZ, creating the key when it is missing.
bool RegWriteString(HKEY root, const wchar_t* subkey, const wchar_t* value, const wchar_t* text);

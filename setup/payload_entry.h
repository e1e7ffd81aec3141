// Rules for one archive entry on its way to disk: which names are safe, where
// the entry lands, and which of its attributes are applied.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The entry's name with every "/" turned into "\".
std::wstring NormalizeEntryName(std::wstring_view name);

// True when the normalized name stays inside the destination folder: not
// empty, not absolute or rooted, no drive or stream colon, no control
// characters, and no component made only of dots and blanks ("." and "..",
// or what Windows would trim to them).
bool IsSafeEntryName(std::wstring_view name);

// Destination folder + "\" (unless it ends with one) + name. False, leaving
// `out` empty, when the result would need 260 characters or more.
bool JoinEntryPath(std::wstring_view folder, std::wstring_view name, std::wstring* out);

// Of an archive's attributes only read-only, hidden, system and archive are
// applied; FILE_ATTRIBUTE_NORMAL when none of them is set.
DWORD MaskEntryAttributes(DWORD archive_attributes);

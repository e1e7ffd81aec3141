// Which existing folder an interactive installation may empty first.
#pragma once

#include <string>

// The full, canonical form of `path` (GetFullPathNameW), without a trailing
// backslash; empty when it cannot be built.
std::wstring CanonicalFolder(const std::wstring& path);

// True when `folder` is the product's own folder: its last component is
// "Lumora" (any case), or it is the `registered` install folder. Both are
// compared in canonical form without regard to case.
bool IsProductOwnFolder(const std::wstring& folder, const std::wstring& registered);

// Removing a link planted below a destination folder. The test build links
// its own version of this unit.
#pragma once

#include <string>

// Removes the link at `path` itself, never what it points to; `where` is the
// final path the name itself has (see DeleteLinkItself). False when it cannot.
bool RemoveLink(const std::wstring& path, const std::wstring& where);

// Deleting a link through a handle open on the link itself.
#pragma once

#include <string>

// Deletes the link at `path` (a folder or file symbolic link, a junction, one
// name of a hard-linked file), never what it points to: only through a handle
// open on the name itself, which lies at the final path `where`. A read-only
// link loses that attribute for the delete; the other names of a hard-linked
// file keep it. False when it is no link, lies elsewhere (under Wine, a Unix
// link cannot be opened itself) or cannot be deleted.
bool DeleteLinkItself(const std::wstring& path, const std::wstring& where);

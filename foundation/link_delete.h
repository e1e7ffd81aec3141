// Deleting a name through a handle open on the name itself, never what a
// link there points to.
#pragma once

#include <string>

// Deletes the file name at `path` itself: a file of its own, one name of a
// hard-linked file or a file link itself, never what a link points to and
// never a folder; only through a handle open on the name itself, which lies
// at the final path `where`. A read-only name loses that attribute for the
// delete; the other names of a hard-linked file keep it. False, with the last
// error, when it is missing, a folder, lies elsewhere (under Wine, a Unix link
// cannot be opened itself) or cannot be deleted.
bool DeleteFileNameItself(const std::wstring& path, const std::wstring& where);

// Deletes the link at `path` (a folder or file symbolic link, a junction, one
// name of a hard-linked file), never what it points to, in the same way.
// False when it is no link, lies elsewhere or cannot be deleted.
bool DeleteLinkItself(const std::wstring& path, const std::wstring& where);

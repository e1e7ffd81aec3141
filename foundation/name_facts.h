// What lies at a path, seen through a handle that does not follow a link
// there, and where it lies.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Opens `path` itself, a folder too, with `access` and all sharing: a link
// there is opened, not what it points to (Wine follows it all the same).
HANDLE OpenNameItself(const wchar_t* path, DWORD access);

// The final path of what `handle` is open on, links resolved, its volume named
// by its drive ("\\?\C:\...") or, when it has none, as a device
// ("\Device\HarddiskVolume1\..."); empty when it cannot be read. Both forms
// of one volume are never compared: its drive form either exists or not.
std::wstring FinalPathOf(HANDLE handle);

// Whether two final paths name the same place (case ignored).
bool SameFinalPath(const std::wstring& a, const std::wstring& b);

// The final path `relative` ("\" separated) has below the folder whose final
// path is `folder`, when no link is on the way: each name without the dots
// and blanks Windows drops from its end.
std::wstring FinalPathBelow(const std::wstring& folder, std::wstring_view relative);

struct NameFacts {
  DWORD attributes = 0;
  DWORD reparse_tag = 0;  // when the attributes hold FILE_ATTRIBUTE_REPARSE_POINT
  DWORD links = 0;
  bool folder = false;
  std::wstring final_path;
};

// Reads the facts through `handle` (FILE_READ_ATTRIBUTES access).
bool ReadNameFacts(HANDLE handle, NameFacts* facts);

enum class NameKind {
  kOwnFile,    // a file with this one name, where it should be
  kOwnFolder,  // a real folder, where it should be
  kLink,       // a link (a name-surrogate reparse point: symbolic link,
               // junction, mount point), one name of a hard-linked file, or
               // something reached through a link: it lies elsewhere
};

// Whether the facts show a link itself: a reparse point whose tag stands for
// another name. Other reparse points (cloud files, deduplication) are the
// file or folder they look like.
bool IsNameSurrogate(const NameFacts& facts);

// What the facts say of a name that should lie at the final path `where`.
NameKind KindOfName(const NameFacts& facts, const std::wstring& where);

// Deletes what `handle` is open on (DELETE access): its name goes at once
// where the system and the file system can (POSIX semantics), otherwise when
// the last handle on it closes.
bool DeleteThroughHandle(HANDLE handle);

// DeleteThroughHandle of the name `handle` is open on (DELETE and
// FILE_WRITE_ATTRIBUTES access), whose facts are `facts`, without its
// read-only attribute; the attribute is put back for a hard-linked file's
// other names, or when the delete is refused.
bool DeleteNameThroughHandle(HANDLE handle, const NameFacts& facts);

// Sets the attributes of what `handle` is open on (FILE_WRITE_ATTRIBUTES
// access), FILE_ATTRIBUTE_NORMAL when none is left.
bool SetAttributesThroughHandle(HANDLE handle, DWORD attributes);

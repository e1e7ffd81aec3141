// Deleting folder trees.
#pragma once

#include <string>
#include <string_view>

class HeldFolder;

enum DeleteDirMode {
  kDeleteAll = 0,          // files and folders, the folder itself included
  kDeleteFilesOnly = 1,    // every file of the tree; every folder stays
  kDeleteEmptyFolders = 2  // folders that are or become empty; every file stays
};

// Deletes the tree at `path` by `mode` (a trailing backslash is ignored),
// through handles: the folder is opened as itself in its parent, each folder
// is held while it is listed and emptied, and each entry is opened as itself,
// checked to lie where it was listed, and deleted through its handle. A
// junction or symbolic link is never entered: mode 0 removes the link itself
// (where a handle can be opened on the link itself), the other modes leave
// it; a name reached through a link is left. A folder that cannot be opened
// for its delete (another program's current folder) is still held and
// emptied; only it is left, logged. In modes 0 and 2 the result is whether
// the folder itself was removed; in mode 1 that of the last deletion (true
// for an empty folder). False for a folder that cannot be listed and for
// paths shorter than 2 or longer than MAX_PATH characters. Never throws: an exception inside (out
// of memory) gives false for the folder it happened in, which may leave the
// tree partly deleted.
bool DeleteDirectory(const wchar_t* path, int mode);

// DeleteDirectory of the folder `name` (one name) in the held `parent`.
bool DeleteChildDirectory(const HeldFolder& parent, std::wstring_view name, int mode);

// Why GuardedDeleteDirectory refuses a path; empty when it may be deleted.
// Refused: empty or relative paths, drive and share roots, and the well-known
// shell folders (Windows, System, Program Files, the user profile and the
// profiles folder, the application-data folders, Desktop, Documents,
// Downloads, Start menu, in their user and common forms) as well as any folder
// that holds one of them. May throw std::bad_alloc.
std::wstring DeleteRefusalReason(const wchar_t* path);

// Whether GuardedDeleteDirectory refuses `path`; a refusal is logged with its
// reason. Never throws: a check that cannot be made refuses.
bool IsDeleteRefused(const wchar_t* path);

// DeleteDirectory of a path DeleteRefusalReason accepts, in its full form
// ("." and ".." resolved, long names); a refused path is logged and left alone
// (false). Every tree delete of the programs goes here. Never throws.
bool GuardedDeleteDirectory(const wchar_t* path, int mode);

// GuardedDeleteDirectory of the folder `name` (one name) in the held
// `parent`: the path it has there is checked. Never throws.
bool GuardedDeleteChildDirectory(const HeldFolder& parent, std::wstring_view name, int mode);

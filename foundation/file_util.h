// Creating files and folders open to the local "Users" group, and deleting
// files that resist.
#pragma once

#include <windows.h>

// CreateDirectoryW; with `create_parents`, missing parents are made too. The
// new folder is granted to "Users" on Vista or later, through a handle on it
// opened as itself and checked to lie in its parent (a link put in its place
// gets nothing). Fails when the folder exists already.
BOOL CreateDirWithAccess(const wchar_t* path, bool create_parents);

// CreateFileW; with `create_parents`, a missing parent folder is made and the
// open tried once more when the call could create the file. A file opened with
// a disposition other than OPEN_EXISTING is granted to "Users" on Vista or later,
// through the handle opened (which then also has READ_CONTROL and WRITE_DAC);
// where the volume refuses those rights it is opened without them and without
// the grant, logged.
HANDLE CreateFileWithAccess(const wchar_t* path, DWORD access, DWORD share_mode,
                            SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                            HANDLE template_file, bool create_parents);

// Creates every missing folder of `path`, left to right, each granted to
// "Users" on Vista or later as CreateDirWithAccess grants. Nothing for a null path, a path of MAX_PATH
// characters or more, or one without a backslash after the drive.
void CreateDirTree(const wchar_t* path);

// Creates the folder holding `path` (everything up to its last backslash).
void CreateParentDir(const wchar_t* path);

// DeleteFileW, retried once without the read-only attribute.
bool ForceDeleteFile(const wchar_t* path);

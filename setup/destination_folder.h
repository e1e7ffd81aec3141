// A folder that files are unpacked or written into and that other accounts
// may write to as well: what is made below it lands there, never through a
// link planted in it, and nothing outside it is created, emptied or deleted.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "held_folder.h"

class DestinationFolder {
 public:
  // `folder`: a folder checked and held by the caller for as long as this
  // object is used; what is made below it is checked against where it lies.
  explicit DestinationFolder(const HeldFolder& folder);

  // Whether the folder could be opened and its final path read.
  bool valid() const { return !final_path_.empty(); }
  // As named, without a trailing backslash.
  const std::wstring& path() const { return path_; }

  // Makes the folder `relative` ("\" separated) with every missing parent
  // below the destination, each a real folder: a link in the place of one is
  // removed (the link only, logged) and a real folder made there; new folders
  // are granted to "Users" on Vista or later. False when one cannot be made;
  // `found` (may be null) then says what was in the way.
  bool MakeFolders(std::wstring_view relative, std::wstring* found = nullptr) const;

  // Opens the file `relative` for writing, empty, in an existing folder. A
  // file with this one name is emptied in place (a read-only one loses that
  // attribute); a link there is removed first (the link only, logged); a new
  // file is made with CREATE_NEW. Checked through its handle to lie where it
  // should: a file made elsewhere is deleted again. The handle has
  // GENERIC_WRITE. INVALID_HANDLE_VALUE, the last error and, in `found` (may
  // be null), what was in the way, when it cannot.
  HANDLE MakeFile(std::wstring_view relative, std::wstring* found = nullptr) const;

  // Makes the file `name` (one name) new, opened with `access` (and DELETE)
  // and `share`, with `attributes`: what is at the name goes first, through
  // a handle opened as the name itself (a link removed as the link, logged),
  // so no handle another program holds on a file there reaches the new one.
  // INVALID_HANDLE_VALUE, the last error and `found` (may be null) when what
  // is there cannot be removed, or the file cannot be made where it should
  // lie.
  HANDLE MakeNewFile(std::wstring_view name, DWORD access, DWORD share, DWORD attributes,
                     std::wstring* found = nullptr) const;

 private:
  std::wstring path_;        // without a trailing backslash
  std::wstring final_path_;  // likewise; empty when not valid
};

// Writes `size` bytes of `data` to `file`, every write checked.
bool WriteFileData(HANDLE file, const void* data, size_t size);

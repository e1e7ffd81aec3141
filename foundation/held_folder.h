// A folder opened as itself, checked to be a real folder lying where it
// should, and held open while it is worked in. Held with a data right and
// without delete sharing, it cannot be renamed, deleted or replaced by a link
// until it is let go; its children are opened as themselves and checked
// against where it lies.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "scoped_handle.h"

// What was found at a name that was to be opened as itself.
enum class NameCheck {
  kOk,         // what was asked for, where it should lie; now open
  kMissing,    // nothing has that name
  kLink,       // a link, one name of a hard-linked file, or a name reached
               // through a link: it lies elsewhere
  kOtherKind,  // a file where a folder was asked for, or the reverse
  kFailed,     // it could not be opened or read; the last error says why
};

struct NameFacts;

// What the facts of a name opened as itself say, for a folder (`want_folder`)
// or a file of its own that should lie at the final path `where`: kLink for a
// name-surrogate reparse point, for anything lying elsewhere and for one name
// of a hard-linked file; kOtherKind for a folder where a file is wanted or the
// reverse.
NameCheck CheckName(const NameFacts& facts, const std::wstring& where, bool want_folder);

// "a link", "missing", ... for log lines.
const wchar_t* NameCheckText(NameCheck check);

// Whether `name` is one name in a folder: not empty, "." or "..", and
// without a separator.
bool IsOneName(std::wstring_view name);

class HeldFolder {
 public:
  // Rights a held folder has beyond listing its entries (bit flags).
  static constexpr DWORD kList = 0;
  static constexpr DWORD kDelete = 1;  // deleted through its handle, attributes changed
  static constexpr DWORD kGrant = 2;   // its access list read and written

  HeldFolder() = default;
  HeldFolder(HeldFolder&&) noexcept = default;
  HeldFolder& operator=(HeldFolder&&) noexcept = default;

  // The existing folder `path` (a trailing backslash ignored) taken as it
  // is: links on the way to it and at it are followed, and where it lies in
  // the end is what its children are checked against. It is opened with all
  // sharing: a trusted folder needs no hold.
  static NameCheck OpenTrusted(const std::wstring& path, HeldFolder* folder);

  // The child folder `name` (one name) opened as itself, checked to be a
  // real folder lying at ChildFinalPath(name), and held.
  NameCheck OpenChild(std::wstring_view name, DWORD rights, HeldFolder* child) const;

  // As OpenChild; a missing child is made first and, when `grant`, granted
  // to "Users" through its handle (Vista or later; where the volume refuses
  // that right, it is kept without the grant, logged). A child made through a
  // link planted meanwhile is deleted again while still empty (kLink).
  NameCheck MakeChild(std::wstring_view name, bool grant, DWORD rights, HeldFolder* child) const;

  // The folders of `relative` ("\" separated) opened one below the other as
  // OpenChild does, each held (with `make`, a missing one made first, with
  // default security, as MakeChild makes it); the last goes to `folder` with
  // `rights`, and holds the ones above it. On failure `failed_at` (may be
  // null) names the path that failed.
  NameCheck OpenBelow(std::wstring_view relative, DWORD rights, bool make, HeldFolder* folder,
                      std::wstring* failed_at) const;

  // The existing file `name` opened as itself with `access` and `share`,
  // checked to be a file of its own (one name) lying at ChildFinalPath(name).
  NameCheck OpenChildFile(std::wstring_view name, DWORD access, DWORD share,
                          lumora::ScopedHandle* file) const;

  bool valid() const { return handle_.valid(); }
  HANDLE handle() const { return handle_.get(); }
  // As named, without a trailing backslash.
  const std::wstring& path() const { return path_; }
  // Where it lies ("\\?\C:\..."), without a trailing backslash.
  const std::wstring& final_path() const { return final_path_; }
  std::wstring ChildPath(std::wstring_view name) const;
  std::wstring ChildFinalPath(std::wstring_view name) const;

  // Lets go of the folder and of the folders held above it.
  void Release();

 private:
  lumora::ScopedHandle handle_;
  std::vector<lumora::ScopedHandle> above_;  // the folders it was reached through
  std::wstring path_;
  std::wstring final_path_;
};

// The folder holding the last name of `path` (a trailing backslash
// ignored), taken as it is (OpenTrusted), and that name.
NameCheck OpenParentOf(const std::wstring& path, HeldFolder* parent, std::wstring* name);

// The folder `path` opened as itself in its parent, which is taken as it is
// (OpenTrusted), checked and held with `rights`.
NameCheck OpenFolderInParent(const std::wstring& path, DWORD rights, HeldFolder* folder);

// The file `path` opened as itself in its parent, taken as it is, with
// `access` and `share`, and checked to be a file of its own.
NameCheck OpenFileInParent(const std::wstring& path, DWORD access, DWORD share,
                           lumora::ScopedHandle* file);

// The access a held folder is opened with for `rights`.
DWORD HeldFolderAccess(DWORD rights);

// Opens `path` as itself with `access` and the sharing that holds it: read
// and write, no delete (a folder too).
HANDLE OpenNameHeld(const wchar_t* path, DWORD access);

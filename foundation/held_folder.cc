#include "held_folder.h"

#include <utility>

#include "account_access.h"
#include "name_facts.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring WithoutTrailingSeparator(std::wstring path) {
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  // A drive root keeps its backslash: "C:" alone names a current folder.
  if (path.size() == 2 && path[1] == L':') path += L'\\';
  return path;
}

// What an error of an open by name says about the name.
NameCheck CheckOfOpenError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NameCheck::kMissing
                                                                        : NameCheck::kFailed;
}

// Opens `path` as itself with `access` and `share`, and checks it to be a
// folder (or a file) of its own lying at `where`.
NameCheck OpenChecked(const std::wstring& path, const std::wstring& where, bool want_folder,
                      DWORD access, DWORD share, lumora::ScopedHandle* opened) {
  lumora::ScopedHandle handle(::CreateFileW(
      path.c_str(), access | FILE_READ_ATTRIBUTES | SYNCHRONIZE, share, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle) return CheckOfOpenError(::GetLastError());
  NameFacts facts;
  if (!ReadNameFacts(handle.get(), &facts)) return NameCheck::kFailed;
  const NameCheck check = CheckName(facts, where, want_folder);
  if (check == NameCheck::kOk) *opened = std::move(handle);
  return check;
}

// Whether `name` can be opened in `folder`; the last error says why not.
bool CanOpenChild(const HeldFolder& folder, std::wstring_view name) {
  if (folder.valid() && IsOneName(name)) return true;
  ::SetLastError(ERROR_INVALID_NAME);
  return false;
}

}  // namespace

NameCheck CheckName(const NameFacts& facts, const std::wstring& where, bool want_folder) {
  if (IsNameSurrogate(facts) || !SameFinalPath(facts.final_path, where)) return NameCheck::kLink;
  if (facts.folder != want_folder) return NameCheck::kOtherKind;
  return facts.folder || facts.links == 1 ? NameCheck::kOk : NameCheck::kLink;
}

bool IsOneName(std::wstring_view name) {
  return !name.empty() && name != L"." && name != L".." &&
         name.find_first_of(L"\\/") == std::wstring_view::npos;
}

// Opens the folder holding the last name of `path`, taken as it is, and
// gives that name.
NameCheck OpenParentOf(const std::wstring& path, HeldFolder* parent, std::wstring* name) {
  const std::wstring trimmed = WithoutTrailingSeparator(path);
  const size_t separator = trimmed.find_last_of(L"\\/");
  if (separator == std::wstring::npos || !IsOneName(trimmed.substr(separator + 1))) {
    ::SetLastError(ERROR_INVALID_NAME);
    return NameCheck::kFailed;
  }
  *name = trimmed.substr(separator + 1);
  const NameCheck check = HeldFolder::OpenTrusted(trimmed.substr(0, separator + 1), parent);
  return check == NameCheck::kOtherKind ? NameCheck::kMissing : check;
}

NameCheck OpenFolderInParent(const std::wstring& path, DWORD rights, HeldFolder* folder) {
  HeldFolder parent;
  std::wstring name;
  const NameCheck check = OpenParentOf(path, &parent, &name);
  return check == NameCheck::kOk ? parent.OpenChild(name, rights, folder) : check;
}

NameCheck OpenFileInParent(const std::wstring& path, DWORD access, DWORD share,
                           lumora::ScopedHandle* file) {
  HeldFolder parent;
  std::wstring name;
  const NameCheck check = OpenParentOf(path, &parent, &name);
  return check == NameCheck::kOk ? parent.OpenChildFile(name, access, share, file) : check;
}

const wchar_t* NameCheckText(NameCheck check) {
  switch (check) {
    case NameCheck::kOk:
      return L"in place";
    case NameCheck::kMissing:
      return L"missing";
    case NameCheck::kLink:
      return L"a link, or reached through one";
    case NameCheck::kOtherKind:
      return L"not the kind expected";
    case NameCheck::kFailed:
      return L"not readable";
  }
  return L"?";
}

DWORD HeldFolderAccess(DWORD rights) {
  DWORD access = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
  if (rights & HeldFolder::kDelete) access |= DELETE | FILE_WRITE_ATTRIBUTES;
  if (rights & HeldFolder::kGrant) access |= READ_CONTROL | WRITE_DAC;
  return access;
}

HANDLE OpenNameHeld(const wchar_t* path, DWORD access) {
  return ::CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

NameCheck HeldFolder::OpenTrusted(const std::wstring& path, HeldFolder* folder) {
  HeldFolder opened;
  opened.path_ = WithoutTrailingSeparator(path);
  if (opened.path_.empty()) {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return NameCheck::kMissing;
  }
  opened.handle_.reset(::CreateFileW(opened.path_.c_str(), HeldFolderAccess(kList), kShareAll,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!opened.handle_) return CheckOfOpenError(::GetLastError());
  NameFacts facts;
  if (!ReadNameFacts(opened.handle_.get(), &facts)) return NameCheck::kFailed;
  if (!facts.folder) return NameCheck::kOtherKind;
  opened.final_path_ = WithoutTrailingSeparator(facts.final_path);
  if (opened.path_.back() == L'\\') opened.path_.pop_back();  // a root's, for joining
  *folder = std::move(opened);
  return NameCheck::kOk;
}

std::wstring HeldFolder::ChildPath(std::wstring_view name) const {
  return path_ + L'\\' + std::wstring(name);
}

std::wstring HeldFolder::ChildFinalPath(std::wstring_view name) const {
  return FinalPathBelow(final_path_, name);
}

NameCheck HeldFolder::OpenChild(std::wstring_view name, DWORD rights, HeldFolder* child) const {
  if (!CanOpenChild(*this, name)) return NameCheck::kFailed;
  HeldFolder opened;
  opened.path_ = ChildPath(name);
  opened.final_path_ = ChildFinalPath(name);
  const NameCheck check =
      OpenChecked(opened.path_, opened.final_path_, true, HeldFolderAccess(rights),
                  FILE_SHARE_READ | FILE_SHARE_WRITE, &opened.handle_);
  if (check == NameCheck::kOk) *child = std::move(opened);
  return check;
}

NameCheck HeldFolder::MakeChild(std::wstring_view name, bool grant, DWORD rights,
                                HeldFolder* child) const {
  if (!CanOpenChild(*this, name)) return NameCheck::kFailed;
  const std::wstring path = ChildPath(name);
  if (!::CreateDirectoryW(path.c_str(), nullptr)) {
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return CheckOfOpenError(::GetLastError());
    return OpenChild(name, rights, child);
  }
  HeldFolder made;
  NameCheck check = OpenChild(name, grant ? rights | kGrant : rights, &made);
  if (grant && check == NameCheck::kFailed && ::GetLastError() == ERROR_ACCESS_DENIED) {
    // A volume or share that refuses WRITE_DAC: the folder is kept, ungranted.
    check = OpenChild(name, rights, &made);
    if (check == NameCheck::kOk) {
      LogGrantRefused(path.c_str());
      grant = false;
    }
  }
  if (check != NameCheck::kOk) {
    // Made through a link planted on the way: taken back while still empty,
    // through a handle on what was made.
    lumora::ScopedHandle elsewhere(OpenNameItself(path.c_str(), DELETE | FILE_READ_ATTRIBUTES));
    NameFacts facts;
    if (elsewhere && ReadNameFacts(elsewhere.get(), &facts) && facts.folder &&
        !IsNameSurrogate(facts)) {
      DeleteThroughHandle(elsewhere.get());
    }
    ::SetLastError(ERROR_ACCESS_DENIED);
    return check;
  }
  if (grant) GrantUsersAccessOnVistaThrough(made.handle());
  *child = std::move(made);
  return NameCheck::kOk;
}

NameCheck HeldFolder::OpenBelow(std::wstring_view relative, DWORD rights, bool make,
                                HeldFolder* folder, std::wstring* failed_at) const {
  std::vector<lumora::ScopedHandle> chain;
  const HeldFolder* parent = this;
  HeldFolder current;
  size_t start = 0;
  for (;;) {
    size_t end = relative.find(L'\\', start);
    const bool last = end == std::wstring_view::npos;
    if (last) end = relative.size();
    const std::wstring_view name = relative.substr(start, end - start);
    HeldFolder next;
    const DWORD level_rights = last ? rights : kList;
    const NameCheck check = make ? parent->MakeChild(name, false, level_rights, &next)
                                 : parent->OpenChild(name, level_rights, &next);
    if (check != NameCheck::kOk) {
      if (failed_at) *failed_at = parent->ChildPath(name);
      return check;
    }
    if (current.valid()) chain.push_back(std::move(current.handle_));
    current = std::move(next);
    parent = &current;
    if (last) break;
    start = end + 1;
  }
  current.above_ = std::move(chain);
  *folder = std::move(current);
  return NameCheck::kOk;
}

NameCheck HeldFolder::OpenChildFile(std::wstring_view name, DWORD access, DWORD share,
                                    lumora::ScopedHandle* file) const {
  if (!CanOpenChild(*this, name)) return NameCheck::kFailed;
  return OpenChecked(ChildPath(name), ChildFinalPath(name), false, access, share, file);
}

void HeldFolder::Release() {
  handle_.reset();
  above_.clear();
  path_.clear();
  final_path_.clear();
}

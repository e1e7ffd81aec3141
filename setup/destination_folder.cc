#include "destination_folder.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "account_access.h"
#include "entry_file_open.h"
#include "link_delete.h"
#include "link_remove.h"
#include "log.h"
#include "name_facts.h"
#include "scoped_handle.h"

namespace {

HANDLE Failed(DWORD error) {
  ::SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// Says what was in the way, when the caller asks.
void Found(std::wstring* found, const std::wstring& what) {
  if (found) *found = what;
}

std::wstring SystemError(DWORD error) { return L"system error " + std::to_wstring(error); }

// Lifts the read-only attribute of an own file through a handle on it, and
// puts it back unless the lift is kept.
class ReadOnlyLift {
 public:
  ReadOnlyLift(lumora::ScopedHandle file, DWORD attributes)
      : file_(std::move(file)), attributes_(attributes) {}
  ReadOnlyLift(const ReadOnlyLift&) = delete;
  ReadOnlyLift& operator=(const ReadOnlyLift&) = delete;
  ~ReadOnlyLift() {
    if (!file_) return;
    const DWORD error = ::GetLastError();
    SetAttributesThroughHandle(file_.get(), attributes_);
    ::SetLastError(error);
  }

  bool Lift() {
    return SetAttributesThroughHandle(file_.get(), attributes_ & ~FILE_ATTRIBUTE_READONLY);
  }
  void Keep() { file_.reset(); }

 private:
  lumora::ScopedHandle file_;
  DWORD attributes_;
};

// How a new file is opened: its access and sharing, and its attributes.
struct NewFile {
  DWORD access = GENERIC_WRITE;
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
};

// A new file at `path` (final path `where`), or none: CREATE_NEW does not
// open what is already there, and a file made through a link planted on the
// way is deleted again.
HANDLE CreateNewFile(const std::wstring& path, const std::wstring& where, const NewFile& how,
                     std::wstring* found) {
  lumora::ScopedHandle file(::CreateFileW(path.c_str(), how.access | DELETE, how.share, nullptr,
                                          CREATE_NEW,
                                          how.attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file) {
    Found(found, SystemError(::GetLastError()));
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring lies = FinalPathOf(file.get());
  if (!SameFinalPath(lies, where)) {
    DeleteThroughHandle(file.get());
    LogW(3, L"file made elsewhere deleted again: %s (%s)", path.c_str(), lies.c_str());
    Found(found, L"a link on the way, to " + lies);
    return Failed(ERROR_ACCESS_DENIED);
  }
  return file.release();
}

// Removes the link at `path` itself (logged), or fails saying so in `found`.
bool RemoveLinkInPlace(const std::wstring& path, const std::wstring& where, std::wstring* found) {
  if (!RemoveLink(path, where)) {
    Found(found, L"a link that could not be removed (" + SystemError(::GetLastError()) + L")");
    return false;
  }
  LogW(3, L"link in place of a file removed: %s", path.c_str());
  return true;
}

HANDLE ReplaceLink(const std::wstring& path, const std::wstring& where, std::wstring* found) {
  if (!RemoveLinkInPlace(path, where, found)) return INVALID_HANDLE_VALUE;
  return CreateNewFile(path, where, NewFile{}, found);
}

// A new real folder at `path` (final path `where`), granted to "Users".
bool CreateRealFolder(const std::wstring& path, const std::wstring& where, std::wstring* found) {
  if (!::CreateDirectoryW(path.c_str(), nullptr)) {
    Found(found, SystemError(::GetLastError()));
    return false;
  }
  bool grant = true;
  lumora::ScopedHandle folder(
      OpenNameItself(path.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL | WRITE_DAC | DELETE));
  if (!folder && ::GetLastError() == ERROR_ACCESS_DENIED) {
    // A volume or share that refuses WRITE_DAC: the folder is kept, ungranted.
    folder.reset(OpenNameItself(path.c_str(), FILE_READ_ATTRIBUTES | DELETE));
    grant = false;
  }
  NameFacts facts;
  if (!folder || !ReadNameFacts(folder.get(), &facts)) {
    Found(found, SystemError(::GetLastError()));
    return false;
  }
  if (KindOfName(facts, where) != NameKind::kOwnFolder) {
    // Made through a link planted on the way: taken back, while still empty.
    if (facts.folder && !(facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT))
      DeleteThroughHandle(folder.get());
    LogW(3, L"folder made elsewhere deleted again: %s (%s)", path.c_str(),
         facts.final_path.c_str());
    Found(found, L"a link on the way, to " + facts.final_path);
    return false;
  }
  if (grant) {
    GrantUsersAccessOnVistaThrough(folder.get());
  } else {
    LogGrantRefused(path.c_str());
  }
  return true;
}

// Makes `path` (final path `where`) a real folder, in a parent that is one.
bool MakeRealFolder(const std::wstring& path, const std::wstring& where, std::wstring* found) {
  bool removed = false;
  for (;;) {
    lumora::ScopedHandle folder(OpenNameItself(path.c_str(), FILE_READ_ATTRIBUTES));
    if (!folder) {
      if (::GetLastError() == ERROR_FILE_NOT_FOUND) return CreateRealFolder(path, where, found);
      Found(found, SystemError(::GetLastError()));
      return false;
    }
    NameFacts facts;
    if (!ReadNameFacts(folder.get(), &facts)) {
      Found(found, SystemError(::GetLastError()));
      return false;
    }
    const NameKind kind = KindOfName(facts, where);
    if (kind == NameKind::kOwnFolder) return true;
    if (kind == NameKind::kOwnFile) {
      Found(found, L"a file");
      return false;
    }
    if (removed) {
      Found(found, L"a link again after its removal, to " + facts.final_path);
      return false;
    }
    folder.reset();
    if (!RemoveLink(path, where)) {
      Found(found, L"a link that could not be removed, to " + facts.final_path);
      return false;
    }
    LogW(3, L"link in place of a folder removed: %s", path.c_str());
    removed = true;
  }
}

// Whether `path` is a real folder lying at the final path `where`. A link
// anywhere on the way would resolve elsewhere, so one look covers the chain.
bool IsRealFolderAt(const std::wstring& path, const std::wstring& where) {
  lumora::ScopedHandle folder(OpenNameItself(path.c_str(), FILE_READ_ATTRIBUTES));
  NameFacts facts;
  return folder && ReadNameFacts(folder.get(), &facts) &&
         KindOfName(facts, where) == NameKind::kOwnFolder;
}

}  // namespace

DestinationFolder::DestinationFolder(const HeldFolder& folder)
    : path_(folder.path()), final_path_(folder.valid() ? folder.final_path() : std::wstring()) {}

bool DestinationFolder::MakeFolders(std::wstring_view relative, std::wstring* found) const {
  if (!valid()) return false;
  // Each folder of the path, as the part of `relative` up to its end.
  std::vector<std::wstring_view> folders;
  for (size_t end = 0; end <= relative.size(); ++end) {
    if (end < relative.size() && relative[end] != L'\\') continue;
    if (end > 0 && relative[end - 1] != L'\\') folders.push_back(relative.substr(0, end));
  }
  const auto path_of = [this](std::wstring_view folder) {
    return path_ + L'\\' + std::wstring(folder);
  };
  // The deepest folder that is real already and where it should be: mostly
  // the folder itself or its parent. Above it nothing needs a look.
  size_t real = folders.size();
  while (real > 0 && !IsRealFolderAt(path_of(folders[real - 1]),
                                     FinalPathBelow(final_path_, folders[real - 1])))
    --real;
  // Below it, each folder is made real: a link removed, a missing one made.
  for (size_t i = real; i < folders.size(); ++i) {
    if (!MakeRealFolder(path_of(folders[i]), FinalPathBelow(final_path_, folders[i]), found))
      return false;
  }
  return true;
}

HANDLE DestinationFolder::MakeFile(std::wstring_view relative, std::wstring* found) const {
  if (!valid()) return Failed(ERROR_PATH_NOT_FOUND);
  const std::wstring path = path_ + L'\\' + std::wstring(relative);
  const std::wstring where = FinalPathBelow(final_path_, relative);

  lumora::ScopedHandle file(OpenEntryFile(path.c_str()));
  std::optional<ReadOnlyLift> lift;
  if (!file && ::GetLastError() == ERROR_ACCESS_DENIED) {
    // Refused: a read-only file, or a folder, or a link to one of them.
    lumora::ScopedHandle name(
        OpenNameItself(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES));
    NameFacts facts;
    if (!name || !ReadNameFacts(name.get(), &facts)) {
      Found(found, SystemError(::GetLastError()));
      return Failed(ERROR_ACCESS_DENIED);
    }
    const NameKind kind = KindOfName(facts, where);
    if (kind == NameKind::kLink) {
      name.reset();
      return ReplaceLink(path, where, found);
    }
    if (kind != NameKind::kOwnFile || !(facts.attributes & FILE_ATTRIBUTE_READONLY)) {
      Found(found, kind == NameKind::kOwnFolder ? L"a folder" : L"a file that refuses writing");
      return Failed(ERROR_ACCESS_DENIED);
    }
    lift.emplace(std::move(name), facts.attributes);
    if (!lift->Lift()) {
      Found(found, L"a read-only file that keeps its attribute");
      return INVALID_HANDLE_VALUE;
    }
    file.reset(OpenEntryFile(path.c_str()));
  }
  if (!file) {
    if (::GetLastError() == ERROR_FILE_NOT_FOUND && !lift)
      return CreateNewFile(path, where, NewFile{}, found);
    Found(found, SystemError(::GetLastError()));
    return INVALID_HANDLE_VALUE;
  }

  // Looked at through the handle written to: what it is open on decides.
  NameFacts facts;
  if (!ReadNameFacts(file.get(), &facts)) {
    Found(found, SystemError(::GetLastError()));
    return INVALID_HANDLE_VALUE;
  }
  switch (KindOfName(facts, where)) {
    case NameKind::kOwnFile:
      break;
    case NameKind::kLink:
      if (lift) {
        Found(found, L"a link, to " + facts.final_path);
        return Failed(ERROR_ACCESS_DENIED);
      }
      file.reset();
      return ReplaceLink(path, where, found);
    case NameKind::kOwnFolder:
      Found(found, L"a folder");
      return Failed(ERROR_ACCESS_DENIED);
  }
  // As CREATE_ALWAYS leaves a file: empty, without attributes of its own.
  FILE_END_OF_FILE_INFO end = {};
  if (!SetAttributesThroughHandle(file.get(), FILE_ATTRIBUTE_NORMAL) ||
      !::SetFileInformationByHandle(file.get(), FileEndOfFileInfo, &end, sizeof(end))) {
    Found(found, SystemError(::GetLastError()));
    return INVALID_HANDLE_VALUE;
  }
  if (lift) lift->Keep();
  return file.release();
}

HANDLE DestinationFolder::MakeNewFile(std::wstring_view name, DWORD access, DWORD share,
                                      DWORD attributes, std::wstring* found) const {
  if (!valid()) return Failed(ERROR_PATH_NOT_FOUND);
  const std::wstring path = path_ + L'\\' + std::wstring(name);
  const std::wstring where = FinalPathBelow(final_path_, name);
  // What is there goes first, as the name itself: a file, one name of a
  // hard-linked file, a link (never what it points to).
  if (!DeleteFileNameItself(path, where)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
      if (!RemoveLinkInPlace(path, where, found)) return INVALID_HANDLE_VALUE;
    } else if (error != ERROR_FILE_NOT_FOUND) {
      Found(found, L"a name in place that could not be removed (" + SystemError(error) + L")");
      return Failed(error);
    }
  }
  return CreateNewFile(path, where, NewFile{access, share, attributes}, found);
}

bool WriteFileData(HANDLE file, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(file, bytes, chunk, &written, nullptr) || written != chunk) return false;
    bytes += chunk;
    size -= chunk;
  }
  return true;
}

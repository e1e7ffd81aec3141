#include "name_facts.h"

#include <vector>

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// FileDispositionInfoEx (Windows 10 1607 on) and its flags, which a build
// for Windows 7 does not declare.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
struct DispositionInfoEx {
  DWORD flags;
};
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionPosixSemantics = 0x2;
constexpr DWORD kDispositionIgnoreReadOnly = 0x10;  // 1809 on

// The attributes FileBasicInfo can set.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::wstring FinalPathIn(HANDLE handle, DWORD volume_form) {
  std::vector<wchar_t> buffer(MAX_PATH + 64);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length =
        ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                    FILE_NAME_NORMALIZED | volume_form);
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    // Too small: `length` is the size needed, terminator included.
    buffer.resize(length + 1);
  }
  return {};
}

}  // namespace

HANDLE OpenNameItself(const wchar_t* path, DWORD access) {
  return ::CreateFileW(path, access, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

std::wstring FinalPathOf(HANDLE handle) {
  // The drive form is the cheaper one to ask for; a volume that has no drive
  // letter or folder to be reached by has only the device form.
  std::wstring path = FinalPathIn(handle, VOLUME_NAME_DOS);
  return path.empty() ? FinalPathIn(handle, VOLUME_NAME_NT) : path;
}

bool SameFinalPath(const std::wstring& a, const std::wstring& b) {
  return !a.empty() && ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring FinalPathBelow(const std::wstring& folder, std::wstring_view relative) {
  std::wstring path = folder;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = relative.find(L'\\', start);
    if (end == std::wstring_view::npos) end = relative.size();
    std::wstring_view name = relative.substr(start, end - start);
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.remove_suffix(1);
    if (!name.empty()) {
      path += L'\\';
      path += name;
    }
    start = end + 1;
  }
  return path;
}

bool ReadNameFacts(HANDLE handle, NameFacts* facts) {
  FILE_BASIC_INFO basic = {};
  FILE_STANDARD_INFO standard = {};
  if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof(basic)) ||
      !::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof(standard))) {
    return false;
  }
  facts->attributes = basic.FileAttributes;
  facts->reparse_tag = 0;
  if (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    // A tag that cannot be read counts as a link's.
    FILE_ATTRIBUTE_TAG_INFO tag = {};
    facts->reparse_tag =
        ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof(tag))
            ? tag.ReparseTag
            : IO_REPARSE_TAG_SYMLINK;
  }
  facts->links = standard.NumberOfLinks;
  facts->folder = standard.Directory != FALSE;
  facts->final_path = FinalPathOf(handle);
  return !facts->final_path.empty();
}

bool IsNameSurrogate(const NameFacts& facts) {
  return (facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         IsReparseTagNameSurrogate(facts.reparse_tag);
}

NameKind KindOfName(const NameFacts& facts, const std::wstring& where) {
  if (IsNameSurrogate(facts) || !SameFinalPath(facts.final_path, where)) return NameKind::kLink;
  if (facts.folder) return NameKind::kOwnFolder;
  return facts.links > 1 ? NameKind::kLink : NameKind::kOwnFile;
}

bool DeleteThroughHandle(HANDLE handle) {
  // POSIX semantics (Windows 10 1607 on) take the name away at once, even
  // while another program still has the file open; the read-only attribute
  // is ignored where that flag is known (1809 on). Windows 7 and 8, and file
  // systems that refuse either, get the classic delete on the last close.
  static constexpr DWORD kPosixDeletes[] = {
      kDispositionDelete | kDispositionPosixSemantics | kDispositionIgnoreReadOnly,
      kDispositionDelete | kDispositionPosixSemantics,
  };
  for (const DWORD flags : kPosixDeletes) {
    DispositionInfoEx disposition = {flags};
    if (::SetFileInformationByHandle(handle, kFileDispositionInfoEx, &disposition,
                                     sizeof(disposition)))
      return true;
  }
  FILE_DISPOSITION_INFO disposition = {TRUE};
  return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                      sizeof(disposition)) != FALSE;
}

bool DeleteNameThroughHandle(HANDLE handle, const NameFacts& facts) {
  const bool read_only = (facts.attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (read_only &&
      !SetAttributesThroughHandle(handle, facts.attributes & ~FILE_ATTRIBUTE_READONLY))
    return false;
  const bool deleted = DeleteThroughHandle(handle);
  if (read_only && (!deleted || facts.links > 1))
    SetAttributesThroughHandle(handle, facts.attributes);
  return deleted;
}

bool SetAttributesThroughHandle(HANDLE handle, DWORD attributes) {
  FILE_BASIC_INFO basic = {};
  basic.FileAttributes = attributes & kSettableAttributes;
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof(basic)) != FALSE;
}

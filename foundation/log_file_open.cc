#include "log_file_open.h"

#include <shlobj.h>
#include <shlwapi.h>

#include "data_paths.h"
#include "held_folder.h"
#include "name_facts.h"
#include "scoped_handle.h"

namespace {

constexpr DWORD kLogAccess = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kLogShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

}  // namespace

HANDLE OpenLogFile(const std::wstring& path) {
  wchar_t special[MAX_PATH] = {};
  const size_t name_at = path.find_last_of(L'\\');
  const size_t special_length =
      ::SHGetSpecialFolderPathW(nullptr, special, CSIDL_APPDATA, FALSE) ? wcslen(special) : 0;
  if (name_at == std::wstring::npos || special_length == 0 || path.size() <= special_length + 1 ||
      ::StrCmpNIW(path.c_str(), special, static_cast<int>(special_length)) != 0 ||
      path[special_length] != L'\\') {
    EnsureDirectory(path);
    return ::CreateFileW(path.c_str(), kLogAccess, kLogShare, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  HeldFolder root;
  HeldFolder folder;
  const size_t below = special_length + 1;
  if (HeldFolder::OpenTrusted(special, &root) != NameCheck::kOk) return INVALID_HANDLE_VALUE;
  if (name_at < below) {
    folder = std::move(root);
  } else if (root.OpenBelow(std::wstring_view(path).substr(below, name_at - below),
                            HeldFolder::kList, /*make=*/true, &folder,
                            nullptr) != NameCheck::kOk) {
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring name = path.substr(name_at + 1);
  lumora::ScopedHandle file(::CreateFileW(folder.ChildPath(name).c_str(), kLogAccess, kLogShare,
                                          nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                          nullptr));
  NameFacts facts;
  if (!file || !ReadNameFacts(file.get(), &facts) ||
      KindOfName(facts, folder.ChildFinalPath(name)) != NameKind::kOwnFile)
    return INVALID_HANDLE_VALUE;
  return file.release();
}

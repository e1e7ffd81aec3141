#include "folder_list.h"

#include <windows.h>

#include <algorithm>

#include "scoped_handle.h"

namespace lumora_test {
namespace {

void ListInto(const std::wstring& root, const std::wstring& relative,
              std::vector<std::wstring>* out) {
  std::wstring folder = root + L"\\" + relative;
  if (folder.back() == L'\\') folder.pop_back();
  for (const std::wstring& name : ListFolder(folder)) {
    const DWORD attributes = ::GetFileAttributesW((root + L"\\" + relative + name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      out->push_back(relative + name + L"\\");
      // A junction or folder link is listed, not entered.
      if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) ListInto(root, relative + name + L"\\", out);
    } else {
      out->push_back(relative + name);
    }
  }
}

}  // namespace

std::vector<std::wstring> ListFolder(const std::wstring& folder, const wchar_t* pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry = {};
  lumora::ScopedFindHandle find(::FindFirstFileW((folder + L"\\" + pattern).c_str(), &entry));
  if (!find) return names;
  do {
    if (wcscmp(entry.cFileName, L".") != 0 && wcscmp(entry.cFileName, L"..") != 0)
      names.push_back(entry.cFileName);
  } while (::FindNextFileW(find.get(), &entry));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::wstring> ListTree(const std::wstring& root) {
  std::vector<std::wstring> entries;
  ListInto(root, L"", &entries);
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace lumora_test

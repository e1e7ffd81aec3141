#include "version_folder.h"

#include <windows.h>

#include "build_constants.h"
#include "log.h"
#include "sys_util.h"

bool IsVersionFolderName(const std::wstring& name) {
  if (name.empty() || name.front() == L'.' || name.back() == L'.') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const wchar_t c = name[i];
    if (c == L'.') {
      if (name[i + 1] == L'.') return false;
    } else if (c < L'0' || c > L'9') {
      return false;
    }
  }
  return true;
}

bool DeleteOldVersionFolder(const std::wstring& install_folder, const std::wstring& version) {
  if (!IsVersionFolderName(version) || version == g_strVersion) {
    LogW(3, L"old version folder not deleted: \"%s\"", version.c_str());
    return false;
  }
  const std::wstring folder = JoinPath(install_folder, version.c_str());
  if (folder.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  return GuardedDeleteDirectory(folder.c_str(), kDeleteAll);
}

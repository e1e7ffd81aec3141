#include "version_folder.h"

#include <windows.h>

#include "build_constants.h"
#include "dir_delete.h"
#include "log.h"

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

bool DeleteOldVersionFolder(const HeldFolder& install_folder, const std::wstring& version) {
  if (!IsVersionFolderName(version) || version == g_strVersion) {
    LogW(3, L"old version folder not deleted: \"%s\"", version.c_str());
    return false;
  }
  HeldFolder folder;
  const NameCheck check = install_folder.OpenChild(version, HeldFolder::kList, &folder);
  if (check != NameCheck::kOk) {
    if (check != NameCheck::kMissing)
      LogW(3, L"old version folder not deleted, %s: %s", NameCheckText(check),
           install_folder.ChildPath(version).c_str());
    return false;
  }
  folder.Release();
  return GuardedDeleteChildDirectory(install_folder, version, kDeleteAll);
}

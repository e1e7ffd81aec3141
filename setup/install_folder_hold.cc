#include "install_folder_hold.h"

#include "file_util.h"
#include "link_remove.h"
#include "log.h"
#include "path_util.h"

namespace {

void LogRefused(const wchar_t* what, const std::wstring& path) {
  LogW(3, L"install folder refused, %s: %s (system error %lu)", what, path.c_str(),
       ::GetLastError());
}

}  // namespace

bool HoldInstallFolder(const std::wstring& given, HeldFolder* folder) {
  // Checked in its full, long form: a short name or a "." or ".." step would
  // not match where the folder lies.
  const std::wstring path = FullLongPath(given);
  if (path.empty()) {
    LogRefused(L"no full path", given);
    return false;
  }
  if (path != given) LogW(3, L"install folder %s checked as %s", given.c_str(), path.c_str());
  HeldFolder parent;
  std::wstring name;
  NameCheck check = OpenParentOf(path, &parent, &name);
  if (check == NameCheck::kMissing) {
    std::wstring above = path.substr(0, path.find_last_not_of(L"\\/") + 1);
    above.resize(above.find_last_of(L"\\/") + 1);
    CreateDirTree(above.c_str());
    check = OpenParentOf(path, &parent, &name);
  }
  if (check != NameCheck::kOk) {
    LogRefused((std::wstring(L"its parent is ") + NameCheckText(check)).c_str(), path);
    return false;
  }
  check = parent.MakeChild(name, true, HeldFolder::kList, folder);
  if (check == NameCheck::kLink) {
    const std::wstring link = parent.ChildPath(name);
    if (!RemoveLink(link, parent.ChildFinalPath(name))) {
      LogRefused(L"a link that cannot be removed", link);
      return false;
    }
    LogW(3, L"link in place of the install folder removed: %s", link.c_str());
    check = parent.MakeChild(name, true, HeldFolder::kList, folder);
  }
  if (check != NameCheck::kOk) {
    LogRefused(NameCheckText(check), path);
    return false;
  }
  return true;
}

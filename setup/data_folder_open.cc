#include "data_folder_open.h"

#include "log.h"

bool OpenDataFolder(const std::wstring& data_dir, bool make, HeldFolder* folder) {
  if (data_dir.empty()) return false;
  HeldFolder special;
  std::wstring name;
  NameCheck check = OpenParentOf(data_dir, &special, &name);
  if (check == NameCheck::kOk) {
    check = make ? special.MakeChild(name, true, HeldFolder::kList, folder)
                 : special.OpenChild(name, HeldFolder::kList, folder);
  }
  if (check == NameCheck::kOk) return true;
  if (check != NameCheck::kMissing)
    LogW(3, L"data folder left alone, %s: %s (system error %lu)", NameCheckText(check),
         data_dir.c_str(), ::GetLastError());
  return false;
}

// Reads back what an installation left: registry values in the 32-bit view,
// shortcut files, folder trees.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

struct ShortcutInfo {
  std::wstring target;
  std::wstring arguments;
  std::wstring working_dir;
  std::wstring description;
};

// Loads a .lnk file; the calling thread must have initialised COM.
bool ReadShortcut(const std::wstring& lnk_path, ShortcutInfo* info);

// Files under `root` as (relative path, size), sorted; folders end with "\".
std::vector<std::pair<std::wstring, ULONGLONG>> ListFiles(const std::wstring& root);

// A special folder's path (CSIDL_*), without a trailing backslash.
std::wstring SpecialFolder(int csidl);

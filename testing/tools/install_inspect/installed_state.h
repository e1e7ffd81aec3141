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

// A REG_SZ value (empty name: the default value) in the 32-bit view.
bool ReadRegString32(HKEY root, const std::wstring& key, const wchar_t* value, std::wstring* out);
bool RegKeyExists32(HKEY root, const std::wstring& key);
// Every value of the key as (name, text); non-text values as "<type N>".
std::vector<std::pair<std::wstring, std::wstring>> RegValues32(HKEY root, const std::wstring& key);

// Files under `root` as (relative path, size), sorted; folders end with "\".
std::vector<std::pair<std::wstring, ULONGLONG>> ListFiles(const std::wstring& root);

// A special folder's path (CSIDL_*), without a trailing backslash.
std::wstring SpecialFolder(int csidl);

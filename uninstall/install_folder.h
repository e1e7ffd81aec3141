// The folder the uninstaller removes: the one registered by the installer, or
// the folder the uninstaller itself runs from.
#pragma once

#include <string>

struct InstallFolder {
  std::wstring path;        // empty when none could be found
  bool registered = false;  // named by the uninstall entry's "InstallPath"
};

// The uninstall entry's "InstallPath" (at most 258 characters), or empty.
std::wstring ReadRegisteredInstallPath();

// The folder holding `module_path`, with a trailing backslash; empty when
// `module_path` has no folder part.
std::wstring FolderOfModule(const std::wstring& module_path);

// The registered path when it exists, otherwise the folder of `module_path`.
InstallFolder ResolveInstallFolder(const std::wstring& registered, const std::wstring& module_path);

// Whether a folder found only through the module path is the product's own:
// its last component is "Lumora", or it holds "Launch.exe" or the version
// folder of this build.
bool LooksLikeProductFolder(const std::wstring& folder);

// One delete of the folder's tree through the guarded delete; a folder taken
// from the module path must also look like the product folder. A refusal is
// logged. False when nothing was tried.
bool DeleteInstallFolder(const InstallFolder& folder);

#include "install_folder.h"

#include <windows.h>
#include <shlwapi.h>

#include "dir_delete.h"
#include "log.h"
#include "lumora_version.h"
#include "path_util.h"
#include "registry_util.h"
#include "uninstall_names.h"

namespace {

// 518 bytes: at most 258 characters and the terminator.
constexpr DWORD kInstallPathBytes = 518;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring WithoutTrailingSeparators(std::wstring path) {
  while (!path.empty() && IsSeparator(path.back())) path.pop_back();
  return path;
}

bool Holds(const std::wstring& folder, const wchar_t* name, bool want_folder) {
  const std::wstring path = JoinPath(WithoutTrailingSeparators(folder), name);
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == want_folder;
}

}  // namespace

std::wstring ReadRegisteredInstallPath() {
  wchar_t buffer[MAX_PATH] = {};
  RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, buffer, kInstallPathBytes);
  return buffer;
}

std::wstring FolderOfModule(const std::wstring& module_path) {
  const size_t slash = module_path.find_last_of(L"\\/");
  if (slash == std::wstring::npos || slash == 0) return std::wstring();
  return module_path.substr(0, slash + 1);
}

InstallFolder ResolveInstallFolder(const std::wstring& registered, const std::wstring& module_path) {
  if (!registered.empty() && PathFileExistsW(registered.c_str())) return {registered, true};
  return {FolderOfModule(module_path), false};
}

bool LooksLikeProductFolder(const std::wstring& folder) {
  const std::wstring bare = WithoutTrailingSeparators(folder);
  if (bare.empty()) return false;
  if (_wcsicmp(PathFindFileNameW(bare.c_str()), kProductName) == 0) return true;
  return Holds(bare, kLauncherExe, false) || Holds(bare, LUMORA_VERSION_W, true);
}

bool DeleteInstallFolder(const InstallFolder& folder) {
  if (folder.path.empty()) return false;
  if (!folder.registered && !LooksLikeProductFolder(folder.path)) {
    LogW(3, L"DeleteDirectory refused \"%s\": not the product folder", folder.path.c_str());
    return false;
  }
  if (IsDeleteRefused(folder.path.c_str())) return false;
  GuardedDeleteDirectory(folder.path.c_str(), kDeleteAll);
  return true;
}

#include "data_paths.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "path_util.h"

namespace {

const wchar_t kDataFolder[] = L"LumoraData";

// `base` + "\" + `name` (+ "\"), empty when it does not fit in MAX_PATH.
std::wstring Append(const std::wstring& base, const wchar_t* name, bool trailing_backslash) {
  return JoinPath(base, trailing_backslash ? (std::wstring(name) + L'\\').c_str() : name);
}

std::wstring SpecialFolderData(int csidl, bool trailing_backslash) {
  wchar_t folder[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(nullptr, folder, csidl, FALSE) || folder[0] == L'\0') {
    return std::wstring();
  }
  return Append(folder, kDataFolder, trailing_backslash);
}

std::wstring AppDataDir(bool trailing_backslash) { return SpecialFolderData(CSIDL_APPDATA, trailing_backslash); }

std::wstring DataSubfolder(const wchar_t* name, bool trailing_backslash) {
  return Append(AppDataDir(true), name, trailing_backslash);
}

}  // namespace

#ifdef LUMORA_SHARE_LOGGER
std::wstring GetAppDataDir() { return AppDataDir(false); }
#else
std::wstring GetAppDataDir(bool trailing_backslash) { return AppDataDir(trailing_backslash); }
#endif

std::wstring GetCommonAppDataDir(bool trailing_backslash) {
  return SpecialFolderData(CSIDL_COMMON_APPDATA, trailing_backslash);
}

std::wstring GetCacheDir(bool trailing_backslash) { return DataSubfolder(L"Cache", trailing_backslash); }
std::wstring GetLogsDir(bool trailing_backslash) { return DataSubfolder(L"logs", trailing_backslash); }
std::wstring GetUpdateDir(bool trailing_backslash) { return DataSubfolder(L"update", trailing_backslash); }
std::wstring GetUploadDir(bool trailing_backslash) { return DataSubfolder(L"upload", trailing_backslash); }

std::wstring GetConfigIniPath() { return Append(AppDataDir(false), L"config.ini", false); }

bool EnsureDirectory(const std::wstring& path) {
  if (path.empty() || path.size() >= MAX_PATH) return false;
  if (PathFileExistsW(path.c_str())) return true;
  wchar_t folder[MAX_PATH] = {};
  path.copy(folder, path.size());
  if (!PathRemoveFileSpecW(folder) || folder[0] == L'\0') return false;
  int rc = SHCreateDirectoryExW(nullptr, folder, nullptr);
  return rc == ERROR_SUCCESS || rc == ERROR_ALREADY_EXISTS || rc == ERROR_FILE_EXISTS;
}

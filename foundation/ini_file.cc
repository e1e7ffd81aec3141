#include "ini_file.h"

#include <shlwapi.h>

#include "account_access.h"
#include "file_util.h"

DWORD ReadIniString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, DWORD size, const wchar_t* file) {
  return GetPrivateProfileStringW(section, key, L"", buffer, size, file);
}

bool WriteIniString(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file) {
  if (!file) return false;
  const bool existed = PathFileExistsW(file) != FALSE;
  bool written = WritePrivateProfileStringW(section, key, value, file) != FALSE;
  if (!written && GetLastError() == ERROR_PATH_NOT_FOUND) {
    CreateParentDir(file);
    written = WritePrivateProfileStringW(section, key, value, file) != FALSE;
  }
  if (written && !existed) GrantAccountAccess(file, kUsersAccount, kUsersAccessMask);
  return written;
}

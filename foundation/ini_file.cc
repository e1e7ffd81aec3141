#include "ini_file.h"

#include <shlwapi.h>

#include "account_access.h"
#include "file_util.h"
#include "held_folder.h"
#include "log.h"
#include "race_hook.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

DWORD ReadIniString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, DWORD size, const wchar_t* file) {
  return GetPrivateProfileStringW(section, key, L"", buffer, size, file);
}

bool WriteIniString(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file) {
  if (!file) return false;
  const bool existed = PathFileExistsW(file) != FALSE;
  if (existed) {
    // Never written through a link, nor into another name of a hard-linked file.
    lumora::ScopedHandle own;
    const NameCheck check = OpenFileInParent(file, FILE_READ_ATTRIBUTES, kShareAll, &own);
    if (check == NameCheck::kLink) {
      LogW(3, L"settings file not written, %s: %s", NameCheckText(check), file);
      ::SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
  }
  bool written = WritePrivateProfileStringW(section, key, value, file) != FALSE;
  if (!written && GetLastError() == ERROR_PATH_NOT_FOUND) {
    CreateParentDir(file);
    written = WritePrivateProfileStringW(section, key, value, file) != FALSE;
  }
  if (written && !existed) {
    AtRacePoint(RacePoint::kFileWritten, file);
    // Granted through a handle on the new file, checked to be where it was
    // written: a link put in its place meanwhile gets nothing.
    lumora::ScopedHandle made;
    const NameCheck check = OpenFileInParent(file, READ_CONTROL | WRITE_DAC, kShareAll, &made);
    if (check == NameCheck::kOk) {
      GrantAccountAccessThrough(made.get(), kUsersAccount, kUsersAccessMask);
    } else {
      LogW(3, L"\"Users\" not granted on %s: %s", file, NameCheckText(check));
    }
  }
  return written;
}

#include "special_folders.h"

#include <windows.h>
#include <shlobj.h>

namespace {

bool SpecialFolder(int csidl, wchar_t* buffer) {
  if (!buffer) return false;
  return SHGetSpecialFolderPathW(nullptr, buffer, csidl, TRUE) != FALSE;
}

}  // namespace

bool GetCommonDesktopDir(wchar_t* buffer) { return SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY, buffer); }
bool GetDesktopDir(wchar_t* buffer) { return SpecialFolder(CSIDL_DESKTOPDIRECTORY, buffer); }
bool GetCommonProgramsDir(wchar_t* buffer) { return SpecialFolder(CSIDL_COMMON_PROGRAMS, buffer); }

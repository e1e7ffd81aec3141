// The install manager's registrations: uninstall and App Paths entries, the
// URL protocol, shortcuts and the version record in config.ini.
#include "install_mgr.h"

#include <shlwapi.h>

#include "build_constants.h"
#include "data_folder_open.h"
#include "data_paths.h"
#include "install_names.h"
#include "log.h"
#include "scoped_handle.h"
#include "shell_util.h"
#include "sys_util.h"
#include "version_folder.h"

namespace {

struct ShortcutNames {
  const wchar_t* client_file;
  const wchar_t* client_description;
  const wchar_t* uninstall_file;
  const wchar_t* uninstall_description;
};

constexpr ShortcutNames kEnglishShortcuts = {L"Lumora.lnk", L"Lumora", L"Uninstall Lumora.lnk",
                                             L"Lumora Uninstall"};
constexpr ShortcutNames kChineseShortcuts = {L"LumoraClass.lnk", L"LumoraClass",
                                             L"卸载 LumoraClass.lnk", L"LumoraClass 卸载程序"};

constexpr wchar_t kProtocolText[] = L"Enter Class Room Protocol";

// The folder of the settings file `ini`, checked from its special folder down
// (made when missing) and held, with the file itself no link: false, logged,
// otherwise. The file is then read and written by name in the held folder.
bool OpenSettingsFolder(const std::wstring& ini, HeldFolder* data) {
  if (!OpenDataFolder(GetAppDataDir(false), true, data)) {
    LogW(3, L"version record not written: %s", ini.c_str());
    return false;
  }
  lumora::ScopedHandle file;
  const NameCheck check = data->OpenChildFile(::PathFindFileNameW(ini.c_str()), FILE_READ_ATTRIBUTES,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              &file);
  if (check == NameCheck::kOk || check == NameCheck::kMissing) return true;
  LogW(3, L"version record not written, %s: %s", NameCheckText(check), ini.c_str());
  return false;
}

bool WriteHklm(const wchar_t* key, const wchar_t* value, const std::wstring& text) {
  return RegWriteString(HKEY_LOCAL_MACHINE, key, value, text.c_str());
}

std::wstring LocalInstallTime() {
  SYSTEMTIME now = {};
  ::GetLocalTime(&now);
  wchar_t text[32] = {};
  _snwprintf(text, 31, L"%04d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
             now.wMinute);
  return text;
}

}  // namespace

void CKVInstallMgr::WriteUninstallInfo() {
  const std::wstring& install = GetInstallPath();
  WriteHklm(kAppPathsKey, L"", install + kLauncherExe);

  WriteHklm(kUninstallKey, L"DisplayName", kProductName);
  WriteHklm(kUninstallKey, L"UninstallString", install + kUninstallerExe);
  WriteHklm(kUninstallKey, L"DisplayIcon", install + kLauncherExe);
  WriteHklm(kUninstallKey, L"DisplayVersion", g_strVersion);
  WriteHklm(kUninstallKey, L"URLInfoAbout", g_strMainHost);
  WriteHklm(kUninstallKey, L"Publisher", L"Lumora Inc.");
  WriteHklm(kUninstallKey, kInstallPathValue, install);
  WriteHklm(kUninstallKey, L"InstallTime", LocalInstallTime());
}

void CKVInstallMgr::RegisterUrlProtocol() {
  const std::wstring& install = GetInstallPath();
  const std::wstring key = kUrlProtocolKey;
  WriteHklm(key.c_str(), L"", kProtocolText);
  WriteHklm(key.c_str(), L"FriendlyTypeName", kProtocolText);
  WriteHklm(key.c_str(), L"URL Protocol", L"");

  // The launcher's second icon.
  WriteHklm((key + L"\\DefaultIcon").c_str(), L"", install + kLauncherExe + L",1");
  WriteHklm((key + L"\\shell").c_str(), L"", L"open");
  const std::wstring command = L"\"" + install + kLauncherExe + L"\" /shellopen=\"%1\"";
  WriteHklm((key + L"\\shell\\open\\command").c_str(), L"", command);
}

void CKVInstallMgr::CreateShortcuts() {
  const std::wstring& install = GetInstallPath();
  const std::wstring launcher = install + kLauncherExe;
  const std::wstring uninstaller = install + kUninstallerExe;
  const std::wstring working_dir = install.substr(0, install.find_last_of(L'\\'));

  const bool english = IsEnglishUi();
  const ShortcutNames& names = english ? kEnglishShortcuts : kChineseShortcuts;
  if (!english) {
    DeleteDesktopShortcut(kEnglishShortcuts.client_file);
    DeleteDesktopShortcut(kChineseShortcuts.client_file);
  }

  wchar_t programs[MAX_PATH] = {};
  std::wstring start_menu;
  if (GetCommonProgramsDir(programs)) {
    start_menu = JoinPath(programs, kProductName);
    if (!start_menu.empty()) ::CreateDirectoryW(start_menu.c_str(), nullptr);
  }

  // COM is released only when this call initialised it.
  lumora::ScopedComInit com(COINIT_APARTMENTTHREADED);
  if (!start_menu.empty()) {
    CreateShortcut(launcher.c_str(), start_menu.c_str(), names.client_file, working_dir.c_str(), 0,
                   names.client_description, L"/startmenu", SW_SHOWNORMAL);
    CreateShortcut(uninstaller.c_str(), start_menu.c_str(), names.uninstall_file,
                   working_dir.c_str(), 0, names.uninstall_description, nullptr, SW_SHOWNORMAL);
  }
  wchar_t desktop[MAX_PATH] = {};
  bool result = false;
  if (GetCommonDesktopDir(desktop)) {
    result = CreateShortcut(launcher.c_str(), desktop, names.client_file, working_dir.c_str(), 0,
                            names.client_description, L"/desktop", SW_SHOWNORMAL);
  }
  LogW(3,
       L"CreateFileShortcut  /desktop res=%d, runpath=%s, szDPPath==%s, appName=%s, startPath=%s",
       result ? 1 : 0, launcher.c_str(), desktop, names.client_file, working_dir.c_str());
}

void CKVInstallMgr::WriteUpdateIni() {
  HeldFolder data;
  const std::wstring ini = GetConfigIniPath();
  if (ini.empty() || !OpenSettingsFolder(ini, &data)) return;
  WriteIniString(kUpdateSection, kNewVersionKey, g_strVersion.c_str(), ini.c_str());
  WriteIniString(kUpdateSection, kOldVersionKey, L"", ini.c_str());
}

void CKVInstallMgr::RotateUpdateIni() {
  HeldFolder data;
  const std::wstring ini = GetConfigIniPath();
  if (ini.empty() || !OpenSettingsFolder(ini, &data)) return;

  std::wstring old_version;
  if (::PathFileExistsW(ini.c_str())) {
    wchar_t newest[MAX_PATH] = {};
    wchar_t older[MAX_PATH] = {};
    ReadIniString(kUpdateSection, kNewVersionKey, newest, MAX_PATH, ini.c_str());
    ReadIniString(kUpdateSection, kOldVersionKey, older, MAX_PATH, ini.c_str());
    if (*older && CheckInstallFolder()) DeleteOldVersionFolder(install_folder_, older);
    old_version = newest;
  }
  WriteIniString(kUpdateSection, kOldVersionKey, old_version.c_str(), ini.c_str());
  WriteIniString(kUpdateSection, kNewVersionKey, g_strVersion.c_str(), ini.c_str());
}

// The client's names that the installer and the uninstaller share: its
// programs, its folder and its uninstall entry.
#pragma once

constexpr wchar_t kProductName[] = L"Lumora";

// The client's programs in the install folder.
constexpr wchar_t kLauncherExe[] = L"Launch.exe";
constexpr wchar_t kUninstallerExe[] = L"uninst.exe";
// The client's programs in the version folder.
constexpr wchar_t kClientExe[] = L"Lumora.exe";
constexpr wchar_t kUpdaterExe[] = L"Update.exe";
constexpr wchar_t kReportExe[] = L"Report.exe";
constexpr wchar_t kVorlenExe[] = L"Vorlen.exe";
constexpr wchar_t kMediaExe[] = L"LumoraMedia.exe";
constexpr wchar_t kDastrelExe[] = L"Dastrel.exe";
constexpr wchar_t kScreenShareExe[] = L"QenScreenShare.exe";

// The uninstall entry, under HKEY_LOCAL_MACHINE in the registry view of a
// 32-bit program, and its value naming the install folder.
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumora";
constexpr wchar_t kInstallPathValue[] = L"InstallPath";

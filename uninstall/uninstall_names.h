// Names the uninstaller shares between its window and its manager.
#pragma once

constexpr wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumora";
constexpr wchar_t kProductFolderName[] = L"Lumora";
constexpr wchar_t kLauncherExe[] = L"Launch.exe";
constexpr wchar_t kUpdaterExe[] = L"Update.exe";
constexpr wchar_t kClientExe[] = L"Lumora.exe";
constexpr wchar_t kReportExe[] = L"Report.exe";

// Names the installer writes and looks for: registry keys, files, folders,
// the single-instance mutex and the updater's window.
#pragma once

#include <cstdint>

#include "product_names.h"

// Appended to a chosen folder unless the path already holds it.
constexpr wchar_t kProductFolder[] = L"Lumora\\";

// Under HKEY_LOCAL_MACHINE, in the registry view of a 32-bit program.
constexpr wchar_t kAppPathsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Lumora.exe";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora";
constexpr wchar_t kUrlProtocolKey[] = L"SOFTWARE\\Classes\\Lumora";
constexpr wchar_t kWow64ProductKey[] = L"SOFTWARE\\Wow6432Node\\Lumora";
// Under HKEY_CURRENT_USER.
constexpr wchar_t kUserProductKey[] = L"Software\\Lumora";

// Section of config.ini holding the version record.
constexpr wchar_t kUpdateSection[] = L"UPDATE";
constexpr wchar_t kNewVersionKey[] = L"LumoraNew";
constexpr wchar_t kOldVersionKey[] = L"LumoraOld";

constexpr wchar_t kSetupMutexName[] = L"Lumora{F7288B13-3CCF-47F8-B280-0AB35FB90945}";
constexpr wchar_t kSilentSwitch[] = L"/Silentinstall";
constexpr wchar_t kUpdaterWindowTitle[] = L"Lumora_Update_MainWindow";
constexpr wchar_t kInstallResultMessage[] = L"Lumora{7C72C7DD-9091-40A3-8E80-C91D4E70CE88}";

// Free space an install folder's drive needs, in megabytes of 2^20 bytes.
constexpr uint64_t kMinFreeMB = 50;

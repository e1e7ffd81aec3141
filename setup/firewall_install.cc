#include "firewall_install.h"

#include <windows.h>
#include <objbase.h>
#include <shlwapi.h>

#include "build_constants.h"
#include "install_mgr.h"
#include "install_names.h"
#include "path_util.h"
#include "windows_firewall.h"

namespace {

struct FirewallEntry {
  const wchar_t* exe;
  bool in_version_folder;
  const wchar_t* short_name;
};

constexpr FirewallEntry kEntries[] = {
    {kLauncherExe, false, L"Launch"},
    {kClientExe, true, L"Lumora"},
    {kUpdaterExe, true, L"Update"},
    {kReportExe, true, L"Report"},
    {kVorlenExe, true, L"Vorlen"},
    {kMediaExe, true, L"LumoraMedia"},
    {kDastrelExe, true, L"Dastrel"},
    {kScreenShareExe, true, L"QenScreenShare"},
};

}  // namespace

CFirewallInstall::CFirewallInstall() {
  const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  com_initialized_ = SUCCEEDED(hr);
}

CFirewallInstall::~CFirewallInstall() {
  if (com_initialized_) ::CoUninitialize();
}

void CFirewallInstall::AddRules(const std::wstring& install_folder) {
  ApplyRules(install_folder, true);
}

void CFirewallInstall::ApplyRules(const std::wstring& install_folder, bool add) {
  if (install_folder.empty()) return;
  std::wstring install = install_folder;
  AppendBackslash(install);
  const std::wstring version_folder = install + g_strVersion + L"\\";
  for (const FirewallEntry& entry : kEntries) {
    const std::wstring& folder = entry.in_version_folder ? version_folder : install;
    ApplyRule(folder + entry.exe, entry.short_name, add);
  }
}

bool CFirewallInstall::ApplyRule(const std::wstring& image_path, const wchar_t* short_name,
                                 bool add) {
  if (!::PathFileExistsW(image_path.c_str())) return false;
  const std::wstring name = std::wstring(kProductName) + L"-" + short_name;
  CWindowsFirewall firewall;
  HRESULT hr = firewall.Initialize();
  if (SUCCEEDED(hr) && add) hr = firewall.AddApp(image_path, name);
  firewall.Cleanup();
  return SUCCEEDED(hr);
}

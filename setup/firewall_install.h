// The client's executables as authorised applications of the Windows
// Firewall; the entries are never removed.
#pragma once

#include <string>

class CFirewallInstall {
 public:
  // Initialises COM apartment-threaded; a thread in another mode keeps it.
  CFirewallInstall();
  virtual ~CFirewallInstall();
  CFirewallInstall(const CFirewallInstall&) = delete;
  CFirewallInstall& operator=(const CFirewallInstall&) = delete;

  // One entry per client executable of `install_folder` that exists.
  void AddRules(const std::wstring& install_folder);

 private:
  void ApplyRules(const std::wstring& install_folder, bool add);
  // True when the entry was added or was already enabled.
  bool ApplyRule(const std::wstring& image_path, const wchar_t* short_name, bool add);

  bool com_initialized_ = false;
};

// The Windows Firewall's list of authorised applications of the current
// profile, through the firewall manager's COM interfaces.
#pragma once

#include <windows.h>
#include <netfw.h>

#include <string>

class CWindowsFirewall {
 public:
  CWindowsFirewall() = default;
  virtual ~CWindowsFirewall();
  CWindowsFirewall(const CWindowsFirewall&) = delete;
  CWindowsFirewall& operator=(const CWindowsFirewall&) = delete;

  // Takes the current profile of the local policy. COM must be initialised.
  HRESULT Initialize();
  // S_OK with false when the collection holds no entry for the path.
  HRESULT IsAppEnabled(const std::wstring& image_path, bool* enabled);
  // Adds an enabled entry unless an enabled one exists for the path.
  HRESULT AddApp(const std::wstring& image_path, const std::wstring& name);
  // Releases the profile.
  void Cleanup();

 private:
  INetFwProfile* profile_ = nullptr;
};

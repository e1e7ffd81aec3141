// Removes what the installer and the client left on the machine, stage by
// stage, and tells its sink when it is done. Runs once, on a worker thread.
#pragma once

#include <string>

#include "install_folder.h"
#include "scoped_handle.h"
#include "uninstall_notify.h"

// Seconds waited for "Lumora.exe" to end.
extern int g_nKillWaitCount;

// The data folder's "testmode.ini" (need not exist); empty when the path
// cannot be built.
std::wstring GetTestModeIniPath();

class CKVUnInstallMgr {
 public:
  CKVUnInstallMgr() = default;
  virtual ~CKVUnInstallMgr() = default;
  CKVUnInstallMgr(const CKVUnInstallMgr&) = delete;
  CKVUnInstallMgr& operator=(const CKVUnInstallMgr&) = delete;

  // A null sink leaves the current one.
  void SetNotify(IUnInstallNotify* sink);

  // The whole removal sequence; reports 1 to the sink at its end.
  void Uninstall();

  // The user's data folder; a "testmode.ini" in it is held open for the rest
  // of the run, so it and the folder stay.
  void DeleteAppDataDir();
  // "Lumora" in the common application-data folder.
  void DeleteProgramDataDir();
  // App Paths "Launch.exe", the uninstall entry and the Run key "Lumora".
  void DeleteRegistryKeys();

 private:
  void StopClient();
  void RemoveInstallFolder(const InstallFolder& folder);
  void DeleteProductKeys();

  IUnInstallNotify* sink_ = nullptr;
  lumora::ScopedHandle testmode_ini_;
  DWORD started_ms_ = 0;
};

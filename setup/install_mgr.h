// The installer's install manager: the install folder, the client's
// processes, the payload, the registrations and cleanup, and the interactive
// and silent installation sequences.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "held_folder.h"
#include "install_notify.h"

// The free megabytes (all free bytes, not only the caller's quota) of the
// volume holding `path`. False for an empty path or when the drive cannot be
// queried; never shows a system error box.
bool GetFreeDiskMB(const std::wstring& path, uint64_t* megabytes);

// Progress callback of the interactive extraction: posts 11 to 89.
void OnExtractProgress(void* user, const uint32_t* index);

// The "html" folder of the common data folder.
void DeleteHtmlDir();

// The module holding the payload; null (the default) is the installer's own.
void SetPayloadModule(HMODULE module);

class CKVInstallMgr {
 public:
  CKVInstallMgr();
  virtual ~CKVInstallMgr();
  CKVInstallMgr(const CKVInstallMgr&) = delete;
  CKVInstallMgr& operator=(const CKVInstallMgr&) = delete;

  // A null sink leaves the stored one unchanged.
  void SetNotify(IInstallNotify* notify);

  // The install folder. When still empty: the registered "InstallPath" when
  // that folder exists, else "Lumora\" in the user's application-data folder.
  std::wstring& GetInstallPath();
  // `folder` with a trailing backslash and "Lumora\" unless it holds it.
  void SetInstallPath(const std::wstring& folder);

  // Stops the desktop client's processes (by window, then by name).
  void KillClientProcesses();
  // Posts the result to the updater's window, when there is one.
  void NotifyUpdater(bool success);

  // The payload into the install folder: with progress and a hidden archive,
  // or silently. The install folder is checked and held from here on.
  bool ExtractPayload();
  bool ExtractPayloadSilent();

  // Registrations.
  void WriteUninstallInfo();
  void RegisterUrlProtocol();
  void CreateShortcuts();
  void WriteUpdateIni();
  void RotateUpdateIni();

  // Cleanup of a previous installation.
  void DeleteRegistry();
  void DeleteDesktopShortcut(const wchar_t* name);
  void DeleteShortcuts();
  void DeleteDataDirs();
  void CleanupPreviousInstall();

  // The interactive sequence, run once on the install worker thread.
  void Install();
  // Step 0: the start report; step 8: the end report with `success`.
  void ReportInstallEvent(int step, bool success);

  // The silent installation for the client's updater, on the main thread.
  void SilentInstall();
  // Settles the install folder on a drive with enough space.
  bool CheckDiskSpace();
  // The root ("D:\") of the fixed drive with the most free space, when it has
  // enough; a later drive wins a tie.
  static bool FindLargestFixedDrive(std::wstring* root);

 private:
  // The interactive sequence's steps, logged by number.
  enum class InstallStep {
    kStart, kStopClient, kCleanup, kExtract, kFirewall, kUninstallEntry, kVersionRecord,
    kShortcuts, kDone
  };
  // Posts the step's progress and logs it.
  void BeginStep(InstallStep step);
  // Step 2 of the interactive sequence.
  void RemovePreviousInstall();
  // The install folder's tree, when it is the product's own folder.
  void DeletePreviousInstallFolder();
  void DeleteStartMenuFolder();
  // The silent installation's steps; false when it failed.
  bool SilentSteps();
  // Checks and holds the install folder (HoldInstallFolder) once in an
  // attempt, before its first use.
  bool CheckInstallFolder();

  IInstallNotify* notify_ = nullptr;
  std::wstring install_path_;
  // The install folder, held from the extraction to the end of the attempt
  // that holds it.
  HeldFolder install_folder_;
  UINT result_message_ = 0;
};

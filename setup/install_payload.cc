// The install manager's payload extraction into the install folder.
#include "install_mgr.h"

#include "extract_7z.h"
#include "install_folder_hold.h"
#include "install_progress.h"
#include "payload_resource.h"

namespace {

HMODULE g_payload_module = nullptr;

}  // namespace

void SetPayloadModule(HMODULE module) { g_payload_module = module; }

void OnExtractProgress(void* /*user*/, const uint32_t* index) {
  const int percent = ExtractProgressPercent(*index, g_nTotalFiles);
  if (percent > 10) PostInstallProgress(percent);
}

bool CKVInstallMgr::CheckInstallFolder() {
  return install_folder_.valid() || ::HoldInstallFolder(GetInstallPath(), &install_folder_);
}

// The window road gives the installer's module; in the silent road none is
// given, and a null module is the installer's own.
bool CKVInstallMgr::ExtractPayload() {
  if (!CheckInstallFolder()) return false;
  ExtractProgress progress;
  progress.func = OnExtractProgress;
  return ExtractPayloadResource(install_folder_, g_payload_module, true, &progress);
}

bool CKVInstallMgr::ExtractPayloadSilent() {
  if (!CheckInstallFolder()) return false;
  return ExtractPayloadResource(install_folder_, g_payload_module, false, nullptr);
}

// The install manager's payload extraction into the install folder.
#include "install_mgr.h"

#include "UIlib.h"
#include "extract_7z.h"
#include "install_progress.h"
#include "payload_resource.h"

void OnExtractProgress(void* /*user*/, const uint32_t* index) {
  const int percent = ExtractProgressPercent(*index, g_nTotalFiles);
  if (percent > 10) PostInstallProgress(percent);
}

// The payload lives in the module given to the UI kit; in the silent road no
// module is given, and a null module is the installer's own.
bool CKVInstallMgr::ExtractPayload() {
  ExtractProgress progress;
  progress.func = OnExtractProgress;
  return ExtractPayloadResource(GetInstallPath(), DuiLib::CPaintManagerUI::GetInstance(), true,
                                &progress);
}

bool CKVInstallMgr::ExtractPayloadSilent() {
  return ExtractPayloadResource(GetInstallPath(), DuiLib::CPaintManagerUI::GetInstance(), false,
                                nullptr);
}

// The interactive installation's start and end reports.
#include "install_mgr.h"

#include <ctime>
#include <string>

#include "build_constants.h"
#include "device_info.h"
#include "qen_log_handle.h"

namespace {

// Report types of the installation events and the header fields they fill.
constexpr int kStartInstallReport = 2;
constexpr int kEndInstallReport = 3;
constexpr int kDeviceNameField = 3;
constexpr int kOsField = 4;
constexpr int kClientVersionField = 6;
constexpr int kMacField = 13;

}  // namespace

void CKVInstallMgr::ReportInstallEvent(int step, bool success) {
  CWideToUtf8 os_version(GetOsVersion().c_str());
  DeviceHelper::CGetDeviceInfo device;
  const std::string mac = device.GetMacAddress();

  IQenLog* report = CQenLogHandle::GetInstance(true);
  if (!report) return;
  report->SetField(kDeviceNameField, "windows");
  report->SetField(kOsField, os_version.GetUtf8());
  report->SetField(kMacField, mac);
  report->SetField(kClientVersionField, CWideToUtf8(g_strVersion.c_str()).GetUtf8());

  const int64_t now = _time64(nullptr);
  if (step == 0) {
    report->Send(now, kStartInstallReport, "");
  } else if (step == 8) {
    report->Send(now, kEndInstallReport,
                 success ? "{\"status\":1, \"desc\":\"\"}"
                         : "{\"status\":0, \"desc\":\"unzip file error\"}");
  }
}

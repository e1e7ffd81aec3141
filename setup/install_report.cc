// The interactive installation's start and end reports.
#include "install_mgr.h"

#include <ctime>
#include <string>

#include "build_constants.h"
#include "qen_log_handle.h"
#include "report_device_facts.h"
#include "wide_to_utf8.h"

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
  const ReportDeviceFacts facts = GatherReportDeviceFacts();

  IQenLog* report = CQenLogHandle::GetInstance(true);
  if (!report) return;
  report->SetField(kDeviceNameField, "windows");
  report->SetField(kOsField, facts.os_version);
  report->SetField(kMacField, facts.mac);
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

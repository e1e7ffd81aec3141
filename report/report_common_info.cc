#include "report_common_info.h"

CReportCommonInfo* CReportCommonInfo::GetInstance() {
  // Never destroyed: the uploader thread may still build reports at exit.
  static CReportCommonInfo* const instance = new CReportCommonInfo();
  return instance;
}

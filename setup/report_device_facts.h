// The device facts each install report carries, gathered afresh for every
// report. The test builds link their own version of this unit.
#pragma once

#include <string>

struct ReportDeviceFacts {
  std::string os_version;  // UTF-8, from a WMI query
  std::string mac;         // "XX-XX-XX-XX-XX-XX"
};

ReportDeviceFacts GatherReportDeviceFacts();

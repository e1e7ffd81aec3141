#include "report_device_facts.h"

#include "device_info.h"

ReportDeviceFacts GatherReportDeviceFacts() {
  DeviceHelper::CGetDeviceInfo device;
  return {CWideToUtf8(GetOsVersion().c_str()).GetUtf8(), device.GetMacAddress()};
}

// The common report fields every report body carries; one per process.
#pragma once

#include <cstdint>
#include <string>

class CReportCommonInfo {
 public:
  static CReportCommonInfo* GetInstance();

  int64_t uid = 0;
  int32_t role = 0;
  std::string device_name;
  std::string os;
  std::string language;
  std::string ip;
  int32_t sid = 0;
  std::string user_name;
  std::string mac;
  std::string device_id;
  int64_t classroom_id = 0;
  std::string client_version;
  int64_t ts = 0;  // the report being built; Send sets it
  int32_t platform = 0;
  std::string platform_name;  // empty until the platform is set
  std::string whiteboard_version;
  std::string sdk_version;
  int32_t roomType = 0;
};

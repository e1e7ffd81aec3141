#include "common_data_builder.h"

#include "comreport.pb.h"
#include "json_reading.h"
#include "log.h"
#include "report_common_info.h"

namespace pb = com::lumora::comdata;

void CCommonDataBuilder::Build(const std::string& json, std::string* body) {
  body->clear();
  pb::ReportProtos report;
  report.set_version(2);
  FillHeader(report.mutable_header());

  Json::Value root;
  if (ParseJson(json, &root)) {
    try {
      pb::Body* content = report.mutable_body();
      content->set_type(root["type"].asInt());
      content->set_content(root["content"].asString());
    } catch (const Json::Exception&) {
      LogA(3, "Json parse error:%s", json.c_str());
      return;
    }
  } else {
    report.mutable_body();
  }
  *body = report.SerializeAsString();
}

void CCommonDataBuilder::FillHeader(pb::Header* header) {
  const CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  header->set_uid(info.uid);
  header->set_role(static_cast<pb::Role>(info.role));
  header->set_device_name(info.device_name);
  header->set_os(info.os);
  header->set_language(info.language);
  header->set_client_version(info.client_version);
  header->set_ip(info.ip);
  header->set_ts(info.ts);
  header->set_sid(info.sid);
  header->set_user_name(info.user_name);
  header->set_classroom_id(info.classroom_id);
  header->set_mac(info.mac);
  header->set_platform(static_cast<pb::PlatformType>(info.platform));
  header->set_sdk_version(info.sdk_version);
  header->set_whiteboard_version(info.whiteboard_version);
  header->set_roomtype(static_cast<pb::ClassroomType>(info.roomType));
}

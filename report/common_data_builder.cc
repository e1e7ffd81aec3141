#include "common_data_builder.h"

#include "common_header.h"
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
  // This header never carries the device id.
  FillCommonHeader(*CReportCommonInfo::GetInstance(), header);
}

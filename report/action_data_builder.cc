#include "action_data_builder.h"

#include "json_reading.h"
#include "log.h"
#include "report_common_info.h"

void CActionDataBuilder::Build(const std::string& json, std::string* body) {
  body->clear();
  Json::Value root;
  if (!ParseJson(json, &root)) return;

  Json::Value content;
  try {
    if (!ParseJson(root["content"].asString(), &content)) return;
  } catch (const Json::Exception&) {
    LogA(3, "Json parse error:%s", json.c_str());
    return;
  }
  if (!content.isObject()) {
    LogA(3, "Json parse error:%s", json.c_str());
    return;
  }
  AddCommonInfo(&content);

  Json::Value list(Json::arrayValue);
  list.append(content);
  *body = Json::FastWriter().write(list);
}

void CActionDataBuilder::AddCommonInfo(Json::Value* object) {
  const CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  Json::Value& o = *object;
  o["sid"] = info.sid;
  o["role"] = info.role;
  o["userName"] = info.user_name;
  o["classRoomId"] = static_cast<Json::UInt64>(info.classroom_id);
  o["os"] = info.os;
  o["ts"] = static_cast<Json::Int64>(info.ts);
  o["deviceName"] = info.device_name;
  o["language"] = info.language;
  o["clientVersion"] = info.client_version;
  o["ip"] = info.ip;
  o["mac"] = info.mac;
  o["deviceId"] = info.device_id;
  o["platform"] = info.platform_name;
  o["sdkVersion"] = info.sdk_version;
  o["whiteBoardVersion"] = info.whiteboard_version;
  o["roomType"] = info.roomType;
}

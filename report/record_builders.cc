// Report bodies by type: serialized records for the event types, the
// common-data and action-data builders for 1000 and 1001.
#include <exception>
#include <stdexcept>

#include "action_data_builder.h"
#include "common_header.h"
#include "common_data_builder.h"
#include "json2pb.h"
#include "json_reading.h"
#include "log.h"
#include "qen_log_handle.h"
#include "record.pb.h"
#include "report_common_info.h"

namespace pb = com::lumora::data;

namespace {

// "status" (non-zero: success) and "desc"; reading stops at the first member
// jsoncpp cannot convert, and what was read stays.
template <typename EndEvent>
void ReadEndEvent(const std::string& json, EndEvent* event) {
  Json::Value root;
  if (!ParseJson(json, &root)) return;
  try {
    event->set_success(root["status"].asInt() != 0);
    event->set_description(root["desc"].asString());
  } catch (const Json::LogicError&) {
  }
}

void ReadChatMessage(const std::string& json, pb::ChatMessage* event) {
  Json::Value root;
  if (!ParseJson(json, &root)) return;
  try {
    event->set_receiver(root["UID"].asInt64());
    event->set_text(root["Message"].asString());
  } catch (const Json::LogicError&) {
  }
}

// The converter stops at the first error; what it converted stays.
void Convert(const std::string& json, google::protobuf::Message* event) {
  try {
    j2pb_load(*event, json.data(), json.size());
  } catch (const j2pb_error&) {
  } catch (const std::runtime_error&) {  // Base64
  }
}

}  // namespace

template <typename Fill>
void CQenLogHandle::BuildRecord(std::string* body, Fill fill) {
  pb::Record record;
  FillHeader(record.mutable_header());
  fill(&record);
  *body = record.SerializeAsString();
}

void CQenLogHandle::FillHeader(pb::Header* header) {
  const CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  FillCommonHeader(info, header);
  header->set_device_id(info.device_id);
  header->set_version(2);
}

// Empty events: the member is carried without fields; the text is not read.
void CQenLogHandle::BuildStartInstall(const std::string& /*json*/, std::string* body) {
  BuildRecord(body, [](pb::Record* r) { r->mutable_start_install(); });
}

void CQenLogHandle::BuildStartUninstall(const std::string& /*json*/, std::string* body) {
  BuildRecord(body, [](pb::Record* r) { r->mutable_start_uninstall(); });
}

void CQenLogHandle::BuildStartUpgrade(const std::string& /*json*/, std::string* body) {
  BuildRecord(body, [](pb::Record* r) { r->mutable_start_upgrade(); });
}

void CQenLogHandle::BuildEnterClassroom(const std::string& /*json*/, std::string* body) {
  BuildRecord(body, [](pb::Record* r) { r->mutable_enter_classroom(); });
}

void CQenLogHandle::BuildExitClassroom(const std::string& /*json*/, std::string* body) {
  BuildRecord(body, [](pb::Record* r) { r->mutable_exit_classroom(); });
}

void CQenLogHandle::BuildHandsUp(const std::string& /*json*/, std::string* body) {
  BuildRecord(body, [](pb::Record* r) { r->mutable_hands_up(); });
}

// End events: "status" and "desc"; the chat message: "UID" and "Message".
void CQenLogHandle::BuildEndInstall(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { ReadEndEvent(json, r->mutable_end_install()); });
}

void CQenLogHandle::BuildEndUninstall(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { ReadEndEvent(json, r->mutable_end_uninstall()); });
}

void CQenLogHandle::BuildEndUpgrade(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { ReadEndEvent(json, r->mutable_end_upgrade()); });
}

void CQenLogHandle::BuildChatMessage(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { ReadChatMessage(json, r->mutable_chat_message()); });
}

// Converted events: the whole text through the converter.
void CQenLogHandle::BuildNavigationEvent(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_navigation_event()); });
}

void CQenLogHandle::BuildDownload(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_download()); });
}

void CQenLogHandle::BuildCrash(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_crash()); });
}

void CQenLogHandle::BuildDeviceOnOffOp(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_device_on_off_op()); });
}

void CQenLogHandle::BuildListenToOp(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_listen_to_op()); });
}

void CQenLogHandle::BuildOnWallOp(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_on_wall_op()); });
}

void CQenLogHandle::BuildWbAuthOp(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_wb_auth_op()); });
}

void CQenLogHandle::BuildSendStar(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_send_star()); });
}

void CQenLogHandle::BuildDeviceCheckReport(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_device_check_report()); });
}

void CQenLogHandle::BuildRtcNetworkMalfunction(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_rtc_network_malfunction()); });
}

void CQenLogHandle::BuildRtcAudioQuality(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_rtc_audio_quality()); });
}

void CQenLogHandle::BuildRtcStats(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_rtc_stats()); });
}

void CQenLogHandle::BuildRtcNetworkQuality(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_rtc_network_quality()); });
}

void CQenLogHandle::BuildRtcLocalVideoStats(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_rtc_local_video_stats()); });
}

void CQenLogHandle::BuildRtcRemoteVideoStats(const std::string& json, std::string* body) {
  BuildRecord(body, [&json](pb::Record* r) { Convert(json, r->mutable_rtc_remote_video_stats()); });
}

std::string CQenLogHandle::BuildBody(int type, const std::string& json) {
  std::string body;
  try {
    switch (type) {
      case 2: BuildStartInstall(json, &body); break;
      case 3: BuildEndInstall(json, &body); break;
      case 4: BuildStartUninstall(json, &body); break;
      case 5: BuildEndUninstall(json, &body); break;
      case 6: BuildStartUpgrade(json, &body); break;
      case 7: BuildEndUpgrade(json, &body); break;
      case 8: BuildNavigationEvent(json, &body); break;
      case 9: BuildEnterClassroom(json, &body); break;
      case 10: BuildExitClassroom(json, &body); break;
      case 11: BuildDownload(json, &body); break;
      case 12: BuildCrash(json, &body); break;
      case 13: BuildDeviceOnOffOp(json, &body); break;
      case 14: BuildChatMessage(json, &body); break;
      case 17: BuildHandsUp(json, &body); break;
      case 18: BuildListenToOp(json, &body); break;
      case 19: BuildOnWallOp(json, &body); break;
      case 20: BuildWbAuthOp(json, &body); break;
      case 21: BuildSendStar(json, &body); break;
      case 25: BuildDeviceCheckReport(json, &body); break;
      // A device malfunction travels as a network malfunction.
      case 23:
      case 26: BuildRtcNetworkMalfunction(json, &body); break;
      case 27: BuildRtcAudioQuality(json, &body); break;
      case 28: BuildRtcStats(json, &body); break;
      case 29: BuildRtcNetworkQuality(json, &body); break;
      case 30: BuildRtcLocalVideoStats(json, &body); break;
      case 31: BuildRtcRemoteVideoStats(json, &body); break;
      case 1000: common_builder_->Build(json, &body); break;
      case 1001: action_builder_->Build(json, &body); break;
      default: break;  // nothing is sent
    }
  } catch (const std::exception& e) {
    LogA(3, "report type %d not built: %s", type, e.what());
    body.clear();
  } catch (...) {
    LogA(3, "report type %d not built", type);
    body.clear();
  }
  return body;
}

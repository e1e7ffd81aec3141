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
std::string CQenLogHandle::BuildRecord(Fill fill) {
  pb::Record record;
  FillHeader(record.mutable_header());
  fill(record);
  return record.SerializeAsString();
}

void CQenLogHandle::FillHeader(pb::Header* header) {
  const CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  FillCommonHeader(info, header);
  header->set_device_id(info.device_id);
  header->set_version(2);
}

std::string CQenLogHandle::BuildBody(int type, const std::string& json) {
  using R = pb::Record;
  auto converted = [&json](auto mutable_member) {
    return [&json, mutable_member](R& r) { Convert(json, (r.*mutable_member)()); };
  };
  try {
    switch (type) {
      case 2: return BuildRecord([](R& r) { r.mutable_start_install(); });
      case 3: return BuildRecord([&](R& r) { ReadEndEvent(json, r.mutable_end_install()); });
      case 4: return BuildRecord([](R& r) { r.mutable_start_uninstall(); });
      case 5: return BuildRecord([&](R& r) { ReadEndEvent(json, r.mutable_end_uninstall()); });
      case 6: return BuildRecord([](R& r) { r.mutable_start_upgrade(); });
      case 7: return BuildRecord([&](R& r) { ReadEndEvent(json, r.mutable_end_upgrade()); });
      case 8: return BuildRecord(converted(&R::mutable_navigation_event));
      case 9: return BuildRecord([](R& r) { r.mutable_enter_classroom(); });
      case 10: return BuildRecord([](R& r) { r.mutable_exit_classroom(); });
      case 11: return BuildRecord(converted(&R::mutable_download));
      case 12: return BuildRecord(converted(&R::mutable_crash));
      case 13: return BuildRecord(converted(&R::mutable_device_on_off_op));
      case 14: return BuildRecord([&](R& r) { ReadChatMessage(json, r.mutable_chat_message()); });
      case 17: return BuildRecord([](R& r) { r.mutable_hands_up(); });
      case 18: return BuildRecord(converted(&R::mutable_listen_to_op));
      case 19: return BuildRecord(converted(&R::mutable_on_wall_op));
      case 20: return BuildRecord(converted(&R::mutable_wb_auth_op));
      case 21: return BuildRecord(converted(&R::mutable_send_star));
      case 25: return BuildRecord(converted(&R::mutable_device_check_report));
      // A device malfunction travels as a network malfunction.
      case 23:
      case 26: return BuildRecord(converted(&R::mutable_rtc_network_malfunction));
      case 27: return BuildRecord(converted(&R::mutable_rtc_audio_quality));
      case 28: return BuildRecord(converted(&R::mutable_rtc_stats));
      case 29: return BuildRecord(converted(&R::mutable_rtc_network_quality));
      case 30: return BuildRecord(converted(&R::mutable_rtc_local_video_stats));
      case 31: return BuildRecord(converted(&R::mutable_rtc_remote_video_stats));
      case 1000: {
        std::string body;
        common_builder_->Build(json, &body);
        return body;
      }
      case 1001: {
        std::string body;
        action_builder_->Build(json, &body);
        return body;
      }
      default: return std::string();
    }
  } catch (const std::exception& e) {
    LogA(3, "report type %d not built: %s", type, e.what());
  } catch (...) {
    LogA(3, "report type %d not built", type);
  }
  return std::string();
}

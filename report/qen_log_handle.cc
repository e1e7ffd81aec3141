#include "qen_log_handle.h"

#include <cstdlib>
#include <exception>
#include <limits>

#include "action_data_builder.h"
#include "common_data_builder.h"
#include "log.h"
#include "qen_log_socket.h"
#include "report_common_info.h"

namespace {

// Leading white space, a sign, then decimal digits up to the first other
// character; 0 without digits, clamped to the type's range.
template <typename Int>
Int LeadingInteger(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
  if (value < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
  return static_cast<Int>(value);
}

}  // namespace

CQenLogHandle* CQenLogHandle::GetInstance(bool create) {
  static CLockCS instance_lock;
  static CQenLogHandle* instance = nullptr;
  CAutoLock guard(&instance_lock);
  if (!instance && create) {
    try {
      instance = new CQenLogHandle();
    } catch (const std::exception& e) {
      LogA(3, "report client not created: %s", e.what());
    }
  }
  return instance;
}

CQenLogHandle::CQenLogHandle()
    : socket_(new CQenLogSocket()),
      common_builder_(new CCommonDataBuilder()),
      action_builder_(new CActionDataBuilder()) {
  socket_->SetQuery("0", "100");
}

CQenLogHandle::~CQenLogHandle() = default;

CQenLogSocket* CQenLogHandle::GetSocket() {
  if (!socket_) socket_.reset(new CQenLogSocket());
  return socket_.get();
}

const char* CQenLogHandle::GetPlatformName(int platform) {
  static const char* const kNames[] = {"PLATDEFAULT", "WINDOWS", "MAC", "IPAD", "IPHONE", "ANDROID"};
  if (platform < 0 || platform >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
    return kNames[0];
  return kNames[platform];
}

void CQenLogHandle::SetField(int id, const std::string& value) {
  CAutoLock guard(&lock_);
  CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  try {
    switch (id) {
      case 1:
        info.uid = LeadingInteger<int64_t>(value);
        GetSocket()->SetQuery(value, "100");
        break;
      case 2: info.role = LeadingInteger<int32_t>(value); break;
      case 3: info.device_name = value; break;
      case 4: info.os = value; break;
      case 5: info.language = value; break;
      case 6: info.client_version = value; break;
      case 7: info.ip = value; break;
      case 9: info.sid = LeadingInteger<int32_t>(value); break;
      case 10: info.user_name = value; break;
      case 11: info.classroom_id = LeadingInteger<int64_t>(value); break;
      case 13: info.mac = value; break;
      case 14: info.device_id = value; break;
      case 15:
        info.platform = LeadingInteger<int32_t>(value);
        info.platform_name = GetPlatformName(info.platform);
        break;
      case 16: info.sdk_version = value; break;
      case 17: info.whiteboard_version = value; break;
      case 18: info.roomType = LeadingInteger<int32_t>(value); break;
      case 100: GetSocket()->SetHost(value); break;
      case 101: GetSocket()->SetPort(value); break;
      default: break;  // 102 and unknown ids: no effect
    }
  } catch (const std::exception& e) {
    LogA(3, "report field %d not set: %s", id, e.what());
  }
}

void CQenLogHandle::SetFields(const std::map<int, std::string>& fields) {
  for (const auto& field : fields) SetField(field.first, field.second);
}

void CQenLogHandle::Send(int64_t ts, int type, const std::string& json) {
  CAutoLock guard(&lock_);
  CReportCommonInfo::GetInstance()->ts = ts;
  const std::string body = BuildBody(type, json);
  if (body.empty()) return;
  try {
    GetSocket()->Enqueue(ts, body, type);
  } catch (const std::exception& e) {
    LogA(3, "report type %d not queued: %s", type, e.what());
  } catch (...) {
    LogA(3, "report type %d not queued", type);
  }
}

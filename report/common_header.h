// The common fields both report headers carry under the same names; the
// integers go into the enum fields unchecked.
#pragma once

#include <type_traits>

#include "report_common_info.h"

template <typename Header>
void FillCommonHeader(const CReportCommonInfo& info, Header* header) {
  using Role = std::remove_cv_t<decltype(header->role())>;
  using Platform = std::remove_cv_t<decltype(header->platform())>;
  using RoomType = std::remove_cv_t<decltype(header->roomtype())>;
  header->set_uid(info.uid);
  header->set_role(static_cast<Role>(info.role));
  header->set_device_name(info.device_name);
  header->set_os(info.os);
  header->set_language(info.language);
  header->set_client_version(info.client_version);
  header->set_ip(info.ip);
  header->set_ts(info.ts);
  header->set_sid(info.sid);
  header->set_user_name(info.user_name);
  header->set_classroom_id(info.classroom_id);  // always set: on the wire even when 0
  header->set_mac(info.mac);
  header->set_platform(static_cast<Platform>(info.platform));
  header->set_sdk_version(info.sdk_version);
  header->set_whiteboard_version(info.whiteboard_version);
  header->set_roomtype(static_cast<RoomType>(info.roomType));
}

// The report client: sets the common report fields and sends events. An event
// is a report type with a timestamp and a JSON text; its body is built on the
// caller's thread and handed to the uploader, which posts it on its own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "lock.h"

namespace com { namespace lumora { namespace data { class Header; class Record; } } }

class CActionDataBuilder;
class CCommonDataBuilder;
class CQenLogSocket;

class IQenLog {
 public:
  virtual ~IQenLog() = default;
  virtual void SetField(int id, const std::string& value) = 0;
  virtual void Send(int64_t ts, int type, const std::string& json) = 0;
};

class CQenLogHandle : public IQenLog {
 public:
  // The process-wide client, created on first use when `create` is true;
  // null when none exists yet and `create` is false.
  static CQenLogHandle* GetInstance(bool create);

  CQenLogHandle();
  ~CQenLogHandle() override;
  CQenLogHandle(const CQenLogHandle&) = delete;
  CQenLogHandle& operator=(const CQenLogHandle&) = delete;

  // Ids are the record header's field numbers, plus 100 (report host) and
  // 101 (report port); others are ignored.
  void SetField(int id, const std::string& value) override;
  // Never waits for the network and never throws.
  void Send(int64_t ts, int type, const std::string& json) override;
  // In ascending id order.
  virtual void SetFields(const std::map<int, std::string>& fields);

  static const char* GetPlatformName(int platform);

  // The body for `type`: empty when the type sends nothing or the build failed.
  std::string BuildBody(int type, const std::string& json);

  // Record builders, one per event type: each replaces `body` with the
  // serialized record (header and event). They never give up: input that
  // cannot be read leaves the event's fields at their defaults.
  void BuildStartInstall(const std::string& json, std::string* body);
  void BuildEndInstall(const std::string& json, std::string* body);
  void BuildStartUninstall(const std::string& json, std::string* body);
  void BuildEndUninstall(const std::string& json, std::string* body);
  void BuildStartUpgrade(const std::string& json, std::string* body);
  void BuildEndUpgrade(const std::string& json, std::string* body);
  void BuildNavigationEvent(const std::string& json, std::string* body);
  void BuildEnterClassroom(const std::string& json, std::string* body);
  void BuildExitClassroom(const std::string& json, std::string* body);
  void BuildDownload(const std::string& json, std::string* body);
  void BuildCrash(const std::string& json, std::string* body);
  void BuildDeviceOnOffOp(const std::string& json, std::string* body);
  void BuildChatMessage(const std::string& json, std::string* body);
  void BuildHandsUp(const std::string& json, std::string* body);
  void BuildListenToOp(const std::string& json, std::string* body);
  void BuildOnWallOp(const std::string& json, std::string* body);
  void BuildWbAuthOp(const std::string& json, std::string* body);
  void BuildSendStar(const std::string& json, std::string* body);
  void BuildDeviceCheckReport(const std::string& json, std::string* body);
  void BuildRtcNetworkMalfunction(const std::string& json, std::string* body);
  void BuildRtcAudioQuality(const std::string& json, std::string* body);
  void BuildRtcStats(const std::string& json, std::string* body);
  void BuildRtcNetworkQuality(const std::string& json, std::string* body);
  void BuildRtcLocalVideoStats(const std::string& json, std::string* body);
  void BuildRtcRemoteVideoStats(const std::string& json, std::string* body);

 private:
  CQenLogSocket* GetSocket();
  void FillHeader(com::lumora::data::Header* header);
  // Fills the header, lets `fill` build the event in place, serializes into
  // `body`.
  template <typename Fill>
  void BuildRecord(std::string* body, Fill fill);

  std::unique_ptr<CQenLogSocket> socket_;
  std::unique_ptr<CCommonDataBuilder> common_builder_;
  std::unique_ptr<CActionDataBuilder> action_builder_;
  CLockCS lock_;
};

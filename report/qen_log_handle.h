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

 private:
  CQenLogSocket* GetSocket();
  void FillHeader(com::lumora::data::Header* header);
  // Fills the header, lets `fill` build the event in place, serializes.
  template <typename Fill>
  std::string BuildRecord(Fill fill);

  std::unique_ptr<CQenLogSocket> socket_;
  std::unique_ptr<CCommonDataBuilder> common_builder_;
  std::unique_ptr<CActionDataBuilder> action_builder_;
  CLockCS lock_;
};

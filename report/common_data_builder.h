// Builds the common-data report (type 1000): a serialized comreport
// ReportProtos with the common fields and the event's "type" and "content".
#pragma once

#include <string>

namespace com { namespace lumora { namespace comdata { class Header; } } }

class CCommonDataBuilder {
 public:
  // Leaves `body` empty (and logs) when a member cannot be converted.
  void Build(const std::string& json, std::string* body);
  void FillHeader(com::lumora::comdata::Header* header);
};

// Builds the action-data report (type 1001): the JSON object held as text in
// the event's "content", with the common fields added, as a one-element
// array in compact JSON.
#pragma once

#include <string>

namespace Json { class Value; }

class CActionDataBuilder {
 public:
  // Leaves `body` empty when the text or its content is not a JSON object.
  void Build(const std::string& json, std::string* body);
  void AddCommonInfo(Json::Value* object);
};

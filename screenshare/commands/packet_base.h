// A command's JSON form: one object, written compactly with its members in
// byte order of their names and one line feed at the end.
#pragma once

#include <string>

#include <json/value.h>

namespace NS_OBJ {

class PacketBase {
 public:
  virtual ~PacketBase() = default;

  // Replaces `text` with the packet text.
  virtual void ToString(std::string& text) const;
  // Parses `text` and reads it. False, with the object unchanged, when the
  // text does not parse or a member is refused.
  virtual bool FromString(const std::string& text);
  virtual void ToJson(Json::Value& value) const = 0;
  // Reads the members of `value`; false when one is refused. jsoncpp's
  // conversions may throw: callers go through ReadJson.
  virtual bool FromJson(const Json::Value& value) = 0;

  // FromJson with a conversion jsoncpp refuses reported as false.
  bool ReadJson(const Json::Value& value);
};

// Parses `text` with Json::Reader; false when it does not parse.
bool ParseJson(const std::string& text, Json::Value* root);

}  // namespace NS_OBJ

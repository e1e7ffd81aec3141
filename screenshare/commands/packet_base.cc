#include "packet_base.h"

#include <exception>

#include <json/reader.h>
#include <json/writer.h>

namespace NS_OBJ {

void PacketBase::ToString(std::string& text) const {
  Json::Value root(Json::objectValue);
  ToJson(root);
  text = Json::FastWriter().write(root);
}

bool PacketBase::FromString(const std::string& text) {
  Json::Value root;
  return ParseJson(text, &root) && ReadJson(root);
}

bool PacketBase::ReadJson(const Json::Value& value) {
  try {
    return FromJson(value);
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseJson(const std::string& text, Json::Value* root) {
  try {
    return Json::Reader().parse(text, *root, false);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace NS_OBJ

// The base of every command: an object with a JSON packet whose member "CMD"
// holds the command id.
#pragma once

#include "object.h"
#include "packet_base.h"

namespace NS_OBJ {

class CmdBase : public ObjImpl<IObject>, public PacketBase {
 public:
  bool IsKindOf(int kind) const override;
  // Writes "CMD".
  void ToJson(Json::Value& value) const override;
  // A command without members reads nothing.
  bool FromJson(const Json::Value& value) override { return true; }
};

}  // namespace NS_OBJ

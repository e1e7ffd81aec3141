#include "cmd_base.h"

namespace NS_OBJ {

bool CmdBase::IsKindOf(int kind) const {
  const int low = kind & 0xFFFF;
  return low == kKindCommand || low == GetID();
}

void CmdBase::ToJson(Json::Value& value) const { value["CMD"] = GetID(); }

}  // namespace NS_OBJ

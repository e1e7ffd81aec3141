// The factories of the commands the helper receives.
#pragma once

#include "obj_factory.h"

namespace QenShare {

// Registers Cmd_Init, Cmd_SetParam, Cmd_UpdateParam, Cmd_Pause and Cmd_Stop,
// in this order. The replies have no factory.
void RegisterShareFactories(NS_OBJ::ObjFactoryMgr& registry);

}  // namespace QenShare

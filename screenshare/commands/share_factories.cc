#include "share_factories.h"

#include "share_commands.h"

namespace QenShare {

void RegisterShareFactories(NS_OBJ::ObjFactoryMgr& registry) {
  registry.Register(NS_OBJ::TplObjFactory<Cmd_Init>());
  registry.Register(NS_OBJ::TplObjFactory<Cmd_SetParam>());
  registry.Register(NS_OBJ::TplObjFactory<Cmd_UpdateParam>());
  registry.Register(NS_OBJ::TplObjFactory<Cmd_Pause>());
  registry.Register(NS_OBJ::TplObjFactory<Cmd_Stop>());
}

}  // namespace QenShare

#include "obj_factory.h"

#include <exception>

namespace NS_OBJ {

namespace {

// The low 16 bits of "CMD" read as a 32-bit integer; false when it is refused.
bool ReadCommandId(const Json::Value& root, int* id) {
  try {
    *id = root["CMD"].asInt() & 0xFFFF;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool ObjFactoryMgr::Register(const ObjFactory& factory) {
  const uint32_t key = factory.GetKey();
  if (factories_.count(key)) return false;
  factories_[key] = factory.Clone();
  return true;
}

const ObjFactory* ObjFactoryMgr::Find(uint32_t key) const {
  auto it = factories_.find(key);
  return it == factories_.end() ? nullptr : it->second.get();
}

CObjMgr& CObjMgr::GetInstance() {
  // Never freed: a command received just before the process ends may still use it.
  static CObjMgr* const registry = new CObjMgr;
  return *registry;
}

std::unique_ptr<CmdBase> CObjMgr::CreateFromString(const std::string& text) const {
  Json::Value root;
  int id = 0;
  if (!ParseJson(text, &root) || !root.isObject() || !ReadCommandId(root, &id)) return nullptr;
  const ObjFactory* factory = Find(FactoryKey(id));
  if (!factory) return nullptr;
  std::unique_ptr<CmdBase> command = factory->Create();
  if (!command || !command->IsKindOf(kKindCommand) || !command->ReadJson(root)) return nullptr;
  return command;
}

}  // namespace NS_OBJ

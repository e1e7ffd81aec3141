// Factories that make commands by key, and the registry that holds them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "cmd_base.h"

namespace NS_OBJ {

// A command's factory key: 0x10000 plus the low 16 bits of its id.
constexpr uint32_t FactoryKey(int id) { return 0x10000u + (static_cast<uint32_t>(id) & 0xFFFFu); }

class ObjFactory {
 public:
  virtual ~ObjFactory() = default;
  virtual std::unique_ptr<CmdBase> Create() const = 0;
  virtual int GetFactoryVersion() const = 0;
  virtual uint32_t GetKey() const = 0;
  virtual std::unique_ptr<ObjFactory> Clone() const = 0;
};

// The factory of command class T (T::kId names its command).
template <class T>
class TplObjFactory : public ObjFactory {
 public:
  std::unique_ptr<CmdBase> Create() const override { return std::make_unique<T>(); }
  int GetFactoryVersion() const override { return 1; }
  uint32_t GetKey() const override { return FactoryKey(T::kId); }
  std::unique_ptr<ObjFactory> Clone() const override { return std::make_unique<TplObjFactory<T>>(); }
};

class ObjFactoryMgr {
 public:
  ObjFactoryMgr() = default;
  ObjFactoryMgr(const ObjFactoryMgr&) = delete;
  ObjFactoryMgr& operator=(const ObjFactoryMgr&) = delete;

  // Stores a clone of `factory` under its key; false, keeping the first, when
  // the key is taken.
  bool Register(const ObjFactory& factory);
  // Null when no factory has `key`.
  const ObjFactory* Find(uint32_t key) const;

 private:
  std::map<uint32_t, std::unique_ptr<ObjFactory>> factories_;
};

// The command registry.
class CObjMgr : public ObjFactoryMgr {
 public:
  // The process's registry, made on first use.
  static CObjMgr& GetInstance();

  // The command a packet text describes, or null: text that does not parse
  // into an object, a "CMD" without a factory, or a member that is refused.
  std::unique_ptr<CmdBase> CreateFromString(const std::string& text) const;
};

}  // namespace NS_OBJ

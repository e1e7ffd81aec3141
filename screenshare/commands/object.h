// The object model commands are built on: a small interface every command
// implements, and the base that supplies its constant operations.
#pragma once

namespace NS_OBJ {

// The kind every command answers to in IsKindOf.
constexpr int kKindCommand = 1;

class IObject {
 public:
  virtual ~IObject() = default;
  // True when the low 16 bits of `kind` name this object's class or kKindCommand.
  virtual bool IsKindOf(int kind) const = 0;
  virtual int GetID() const = 0;
  virtual int GetObjVersion() const = 0;
  virtual int GetObjFlags() const = 0;
  // The class name without namespace.
  virtual const wchar_t* GetClassNameW() const = 0;
  virtual const char* GetClassNameA() const = 0;
};

template <class Interface>
class ObjImpl : public Interface {
 public:
  int GetObjVersion() const override { return 1; }
  int GetObjFlags() const override { return 0; }
};

}  // namespace NS_OBJ

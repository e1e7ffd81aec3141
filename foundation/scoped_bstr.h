// A small owner for a BSTR. Apart from scoped_handle.h, which the native fuzz
// builds include with only a few Windows declarations.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "scoped_handle.h"

namespace lumora {

// A BSTR from SysAllocString and its kin.
struct BstrTraits {
  using Handle = BSTR;
  static Handle Null() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::SysFreeString(h); }
};
using ScopedBstr = ScopedGeneric<BstrTraits>;

}  // namespace lumora

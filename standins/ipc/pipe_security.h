// Security attributes for the master's pipe: only the current user may open it.
#pragma once

#include <windows.h>

#include "scoped_handle.h"

namespace ipc_standin {

class CurrentUserOnly {
 public:
  // Builds a protected DACL with one entry: full access for the user of the
  // process token. False when the token or the descriptor cannot be had.
  bool Init();
  SECURITY_ATTRIBUTES* get() { return &attributes_; }

 private:
  lumora::ScopedLocalMem descriptor_;
  SECURITY_ATTRIBUTES attributes_ = {};
};

}  // namespace ipc_standin

#include "obj_keeper.h"

#include <algorithm>

namespace Tools {

namespace {

std::vector<ObjKeeper*>& Live() {
  static std::vector<ObjKeeper*> live;
  return live;
}

}  // namespace

ObjKeeper::ObjKeeper() { Live().push_back(this); }

ObjKeeper::ObjKeeper(const ObjKeeper&) { Live().push_back(this); }

ObjKeeper::~ObjKeeper() { RemoveFromLiveObjects(); }

void ObjKeeper::RemoveFromLiveObjects() {
  std::vector<ObjKeeper*>& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<ObjKeeper*> ObjKeeper::LiveObjects() { return Live(); }

}  // namespace Tools

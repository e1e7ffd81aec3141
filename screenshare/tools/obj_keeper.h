// A base that keeps a process-wide list of its live objects. Objects are made
// and destroyed on the main thread only; the list has no lock.
#pragma once

#include <vector>

namespace Tools {

class ObjKeeper {
 public:
  ObjKeeper();
  // A copy is a new live object.
  ObjKeeper(const ObjKeeper&);
  ObjKeeper& operator=(const ObjKeeper&) { return *this; }
  virtual ~ObjKeeper();

  // The live objects, oldest first.
  static std::vector<ObjKeeper*> LiveObjects();

 protected:
  // Leaves the list before the object is destroyed (or for an object that
  // ends its work but stays until the process ends).
  void RemoveFromLiveObjects();
};

}  // namespace Tools

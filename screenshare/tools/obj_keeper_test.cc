#include "obj_keeper.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

class Keeper : public Tools::ObjKeeper {
 public:
  using ObjKeeper::RemoveFromLiveObjects;
};

TEST(ObjKeeper, TheListHoldsLiveObjectsInOrder) {
  const size_t before = Tools::ObjKeeper::LiveObjects().size();
  auto a = std::make_unique<Keeper>();
  auto b = std::make_unique<Keeper>();
  auto c = std::make_unique<Keeper>();
  using List = std::vector<Tools::ObjKeeper*>;
  auto tail = [before] {
    const List all = Tools::ObjKeeper::LiveObjects();
    return List(all.begin() + before, all.end());
  };
  EXPECT_EQ(tail(), (List{a.get(), b.get(), c.get()}));

  b.reset();
  EXPECT_EQ(tail(), (List{a.get(), c.get()}));

  Keeper copy(*a);
  *c = *a;  // assignment keeps each object's own entry
  EXPECT_EQ(tail(), (List{a.get(), c.get(), &copy}));

  c->RemoveFromLiveObjects();
  EXPECT_EQ(tail(), (List{a.get(), &copy}));

  a.reset();
  c.reset();  // it left the list already
  EXPECT_EQ(tail(), (List{&copy}));
}

}  // namespace

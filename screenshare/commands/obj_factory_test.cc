#include "obj_factory.h"

#include <string>

#include <gtest/gtest.h>

#include "share_commands.h"
#include "share_factories.h"

namespace {

class CreateFromStringTest : public ::testing::Test {
 protected:
  void SetUp() override { QenShare::RegisterShareFactories(registry_); }
  NS_OBJ::CObjMgr registry_;
};

TEST_F(CreateFromStringTest, RefusedTextsGiveNoCommand) {
  const char* texts[] = {
      "",
      "not json",
      "{\"CMD\":1005",
      "[1002]",
      "1003",
      "\"CMD\"",
      "{}",
      "{\"CMD\":null}",
      // Ids without a factory: the replies, unknown ids.
      "{\"CMD\":1007,\"context\":\"\",\"errID\":0,\"type\":0}",
      "{\"CMD\":1008}",
      "{\"CMD\":999}",
      "{\"CMD\":1001}",
      // "CMD" itself refused.
      "{\"CMD\":\"1002\",\"APPID\":\"a\"}",
      "{\"CMD\":[1006]}",
      "{\"CMD\":4294967296}",
      // Members of the wrong type or out of range.
      "{\"CMD\":1002}",
      "{\"CMD\":1002,\"APPID\":5}",
      "{\"CMD\":1002,\"APPID\":null}",
      "{\"CMD\":1003,\"RECT\":5}",
      "{\"CMD\":1003,\"RECT_CLIP\":[0,0,1,1]}",
      "{\"CMD\":1003,\"RECT_SCR\":{\"left\":\"0\"}}",
      "{\"CMD\":1003,\"SIZE_DEST\":\"1280x720\"}",
      "{\"CMD\":1003,\"SIZE_DEST\":{\"width\":2147483648}}",
      "{\"CMD\":1003,\"OWNER\":\"12\"}",
      "{\"CMD\":1003,\"OWNER\":2147483648}",
      "{\"CMD\":1003,\"PAUSE\":\"yes\"}",
      "{\"CMD\":1003,\"SHARESCR\":{}}",
      "{\"CMD\":1003,\"FILL_COLOR\":4294967296}",
      "{\"CMD\":1003,\"FILL_COLOR\":-2147483649}",
      "{\"CMD\":1003,\"FILL_COLOR\":\"red\"}",
      "{\"CMD\":1003,\"CHANNELID\":{}}",
      "{\"CMD\":1003,\"CHANNELID\":[1]}",
      "{\"CMD\":1003,\"UID\":1e20}",
      "{\"CMD\":1003,\"time\":\"0\"}",
      "{\"CMD\":1003,\"WNDLIST\":[5]}",
      "{\"CMD\":1003,\"WNDLIST\":[{\"HWND\":\"a\"}]}",
      "{\"CMD\":1004,\"WNDLIST\":[{\"HWND\":1},{\"HWND\":4294967296}]}",
      "{\"CMD\":1004,\"RECT\":true}",
      "{\"CMD\":1005,\"PAUSE\":\"true\"}",
      "{\"CMD\":1005,\"PAUSE\":[]}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(registry_.CreateFromString(text), nullptr);
  }
}

TEST_F(CreateFromStringTest, TheIdPicksTheClass) {
  struct Case {
    const char* text;
    int id;
    const char* name;
  } cases[] = {
      {"{\"CMD\":66538,\"APPID\":\"\"}", 1002, "Cmd_Init"},  // only the low 16 bits count
      {"{\"CMD\":1003}", 1003, "Cmd_SetParam"},
      {" { \"WNDLIST\" : {}, \"CMD\" : 1004 } \n", 1004, "Cmd_UpdateParam"},
      {"{\"CMD\":1005.9}", 1005, "Cmd_Pause"},
      {"{\"CMD\":1006,\"extra\":[1,2]}", 1006, "Cmd_Stop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<NS_OBJ::CmdBase> command = registry_.CreateFromString(c.text);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetID(), c.id);
    EXPECT_STREQ(command->GetClassNameA(), c.name);
    EXPECT_EQ(std::wstring(command->GetClassNameW()), std::wstring(c.name, c.name + strlen(c.name)));
    EXPECT_TRUE(command->IsKindOf(NS_OBJ::kKindCommand));
    EXPECT_TRUE(command->IsKindOf(c.id));
    EXPECT_TRUE(command->IsKindOf(c.id + 0x30000));
    EXPECT_FALSE(command->IsKindOf(c.id + 1));
    EXPECT_FALSE(command->IsKindOf(0));
  }
}

TEST(ObjFactoryMgr, ASecondFactoryForAKeyIsRefused) {
  NS_OBJ::CObjMgr registry;
  EXPECT_EQ(registry.Find(NS_OBJ::FactoryKey(QenShare::Cmd_Init::kId)), nullptr);
  QenShare::RegisterShareFactories(registry);
  for (int id = 1002; id <= 1006; ++id) {
    const NS_OBJ::ObjFactory* factory = registry.Find(0x10000u + id);
    ASSERT_NE(factory, nullptr) << id;
    EXPECT_EQ(factory->GetKey(), 0x10000u + id);
    EXPECT_EQ(factory->Create()->GetID(), id);
  }
  EXPECT_EQ(registry.Find(0x10000u + 1007), nullptr);
  EXPECT_EQ(registry.Find(0x10000u + 1008), nullptr);

  const NS_OBJ::ObjFactory* first = registry.Find(0x10000u + 1005);
  EXPECT_FALSE(registry.Register(NS_OBJ::TplObjFactory<QenShare::Cmd_Pause>()));
  EXPECT_EQ(registry.Find(0x10000u + 1005), first);
  EXPECT_TRUE(registry.Register(NS_OBJ::TplObjFactory<QenShare::Cmd_OnShareResult>()));

  EXPECT_EQ(&NS_OBJ::CObjMgr::GetInstance(), &NS_OBJ::CObjMgr::GetInstance());
}

}  // namespace

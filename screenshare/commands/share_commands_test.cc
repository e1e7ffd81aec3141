#include "share_commands.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "log.h"
#include "log_base.h"
#include "logreader.h"
#include "obj_factory.h"
#include "share_factories.h"
#include "temp_paths.h"

namespace {

class ShareCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { QenShare::RegisterShareFactories(registry_); }

  template <class T>
  std::unique_ptr<T> Create(const std::string& text) {
    std::unique_ptr<NS_OBJ::CmdBase> command = registry_.CreateFromString(text);
    if (!command || command->GetID() != T::kId) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(command.release()));
  }

  NS_OBJ::CObjMgr registry_;
};

TEST_F(ShareCommandsTest, ReceivedPacketsWriteBackByteForByte) {
  const char* packets[] = {
      "{\"APPID\":\"0123456789abcdef\\\"x\",\"CMD\":1002}\n",
      "{\"CHANNELID\":\"88012\",\"CMD\":1003,\"FILL_COLOR\":4278190080,\"OWNER\":263442,\"PAUSE\":false,"
      "\"RECT\":{\"bottom\":1080,\"left\":0,\"right\":1920,\"top\":0},"
      "\"RECT_CLIP\":{\"bottom\":700,\"left\":10,\"right\":1270,\"top\":20},"
      "\"RECT_SCR\":{\"bottom\":1040,\"left\":-1920,\"right\":0,\"top\":0},\"SHARESCR\":true,"
      "\"SIZE_DEST\":{\"height\":720,\"width\":1280},\"UID\":9007199254740993,"
      "\"WNDLIST\":[{\"HWND\":131850},{\"HWND\":-2}],\"time\":1590687000}\n",
      "{\"CHANNELID\":\"\",\"CMD\":1003,\"FILL_COLOR\":0,\"OWNER\":-1,\"PAUSE\":true,"
      "\"RECT\":{\"bottom\":0,\"left\":0,\"right\":0,\"top\":0},"
      "\"RECT_CLIP\":{\"bottom\":0,\"left\":0,\"right\":0,\"top\":0},"
      "\"RECT_SCR\":{\"bottom\":0,\"left\":0,\"right\":0,\"top\":0},\"SHARESCR\":false,"
      "\"SIZE_DEST\":{\"height\":2,\"width\":4096},\"UID\":-9223372036854775808,\"WNDLIST\":null,"
      "\"time\":32503679999}\n",
      "{\"CMD\":1004,\"RECT\":{\"bottom\":4,\"left\":1,\"right\":3,\"top\":2},"
      "\"RECT_CLIP\":{\"bottom\":-1,\"left\":-2147483648,\"right\":2147483647,\"top\":0},"
      "\"RECT_SCR\":{\"bottom\":8,\"left\":5,\"right\":7,\"top\":6},\"WNDLIST\":[{\"HWND\":2147483647}]}\n",
      "{\"CMD\":1004,\"RECT\":{\"bottom\":0,\"left\":0,\"right\":0,\"top\":0},"
      "\"RECT_CLIP\":{\"bottom\":0,\"left\":0,\"right\":0,\"top\":0},"
      "\"RECT_SCR\":{\"bottom\":0,\"left\":0,\"right\":0,\"top\":0},\"WNDLIST\":null}\n",
      "{\"CMD\":1005,\"PAUSE\":true}\n",
      "{\"CMD\":1005,\"PAUSE\":false}\n",
      "{\"CMD\":1006}\n",
  };
  for (const char* packet : packets) {
    SCOPED_TRACE(packet);
    std::unique_ptr<NS_OBJ::CmdBase> command = registry_.CreateFromString(packet);
    ASSERT_NE(command, nullptr);
    std::string text = "stale";
    command->ToString(text);
    EXPECT_EQ(text, packet);
  }
}

TEST_F(ShareCommandsTest, RepliesAsTheClientReceivesThem) {
  QenShare::Cmd_OnShareResult joined;
  QenShare::Cmd_OnShareResult left;
  left.reply.type = 1;
  QenShare::Cmd_OnShareError error;
  error.reply.type = 5;
  error.reply.err_id = -4;
  error.reply.context = "error";
  struct Case {
    NS_OBJ::CmdBase* reply;
    const char* want;
  } cases[] = {
      {&joined, "{\"CMD\":1007,\"context\":\"\",\"errID\":0,\"type\":0}\n"},
      {&left, "{\"CMD\":1007,\"context\":\"\",\"errID\":0,\"type\":1}\n"},
      {&error, "{\"CMD\":1008,\"context\":\"error\",\"errID\":-4,\"type\":5}\n"},
  };
  for (const Case& c : cases) {
    std::string text;
    c.reply->ToString(text);
    EXPECT_EQ(text, c.want);
  }

  // What the client reads back; a non-string context is refused and changes nothing.
  QenShare::Cmd_OnShareError read;
  ASSERT_TRUE(read.FromString(cases[2].want));
  EXPECT_EQ(read.reply.type, 5);
  EXPECT_EQ(read.reply.err_id, -4);
  EXPECT_EQ(read.reply.context, "error");
  EXPECT_FALSE(read.FromString("{\"CMD\":1008,\"context\":7,\"errID\":1,\"type\":1}"));
  EXPECT_FALSE(read.FromString("{\"CMD\":1008"));
  EXPECT_FALSE(read.FromString("[]"));
  EXPECT_EQ(read.reply.type, 5);
  EXPECT_EQ(read.reply.context, "error");
}

TEST_F(ShareCommandsTest, MembersReadTheWayJsonValuesConvert) {
  auto init = Create<QenShare::Cmd_Init>("{\"CMD\":1002,\"APPID\":\"\"}");
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init->app_id, "");

  auto empty = Create<QenShare::Cmd_SetParam>("{\"CMD\":1003}");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->owner, 0);
  EXPECT_FALSE(empty->pause);
  EXPECT_FALSE(empty->share_screen);
  EXPECT_EQ(empty->fill_color, 0u);
  EXPECT_EQ(empty->rect.right, 0);
  EXPECT_EQ(empty->size_dest.cx, 0);
  EXPECT_EQ(empty->channel_id, "");
  EXPECT_EQ(empty->uid, 0);
  EXPECT_EQ(empty->time, 0);
  EXPECT_TRUE(empty->wnd_list.empty());

  auto loose = Create<QenShare::Cmd_SetParam>(
      "{\"CMD\":1003,\"CHANNELID\":12345,\"PAUSE\":2,\"SHARESCR\":0.5,\"OWNER\":true,"
      "\"FILL_COLOR\":-16777216,\"RECT\":{\"left\":1.9,\"right\":null},\"UID\":3.0,\"WNDLIST\":{}}");
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->channel_id, "12345");
  EXPECT_TRUE(loose->pause);
  EXPECT_TRUE(loose->share_screen);
  EXPECT_EQ(loose->owner, 1);
  EXPECT_EQ(loose->fill_color, 0xFF000000u);
  EXPECT_EQ(loose->rect.left, 1);
  EXPECT_EQ(loose->uid, 3);
  EXPECT_TRUE(loose->wnd_list.empty());

  auto channel = Create<QenShare::Cmd_SetParam>("{\"CMD\":1003,\"CHANNELID\":true,\"WNDLIST\":7}");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->channel_id, "true");

  auto list = Create<QenShare::Cmd_UpdateParam>("{\"CMD\":1004,\"WNDLIST\":[{\"HWND\":9},null,{}]}");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->wnd_list, (std::vector<int32_t>{9, 0, 0}));

  auto pause = Create<QenShare::Cmd_Pause>("{\"CMD\":1005,\"PAUSE\":2}");
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(pause->pause);
}

TEST_F(ShareCommandsTest, DestinationSizeIsEvenAndWithinRangeOrNothing) {
  struct Case {
    const char* size;  // the SIZE_DEST member, or empty for none
    LONG width, height;
    bool refused;  // and the size as sent is kept
    LONG sent_width, sent_height;
  } cases[] = {
      {"{\"width\":1280,\"height\":720}", 1280, 720, false, 0, 0},
      {"{\"width\":1281,\"height\":721}", 1280, 720, false, 0, 0},
      {"{\"width\":2,\"height\":3}", 2, 2, false, 0, 0},
      {"{\"width\":4096,\"height\":4096}", 4096, 4096, false, 0, 0},
      {"{\"width\":4097,\"height\":720}", 0, 0, true, 4097, 720},
      {"{\"width\":1280,\"height\":1}", 0, 0, true, 1280, 1},
      {"{\"width\":-1280,\"height\":-720}", 0, 0, true, -1280, -720},
      {"{\"width\":0,\"height\":0}", 0, 0, true, 0, 0},
      {"{}", 0, 0, true, 0, 0},
      {"null", 0, 0, false, 0, 0},
      {"", 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string text = "{\"CMD\":1003";
    if (*c.size) text += std::string(",\"SIZE_DEST\":") + c.size;
    auto command = Create<QenShare::Cmd_SetParam>(text + "}");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->size_dest.cx, c.width);
    EXPECT_EQ(command->size_dest.cy, c.height);
    EXPECT_EQ(command->has_refused_size, c.refused);
    EXPECT_EQ(command->size_dest_refused.cx, c.sent_width);
    EXPECT_EQ(command->size_dest_refused.cy, c.sent_height);
  }
}

TEST_F(ShareCommandsTest, ParsingARefusedDestinationSizeLogsNothing) {
  // The command's handler logs the refusal, once.
  const std::wstring path = lumora_test::UniqueTempPath(L"share_commands_test") + L".log";
  InitLog(path.c_str());
  auto command = Create<QenShare::Cmd_SetParam>("{\"CMD\":1003,\"SIZE_DEST\":{\"width\":4097,\"height\":720}}");
  EXPECT_EQ(Create<QenShare::Cmd_SetParam>("{\"CMD\":1003,\"SIZE_DEST\":{\"width\":1},\"OWNER\":\"x\"}"), nullptr);
  GetLogger().Shutdown();
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->has_refused_size);

  logreader::LogFile log;
  ASSERT_TRUE(logreader::ReadLogFile(path, &log));
  DeleteFileW(path.c_str());
  EXPECT_EQ(log.records.size(), 3u);  // banners and end banner only
}

}  // namespace

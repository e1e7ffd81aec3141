#include "action_data_builder.h"

#include <gtest/gtest.h>

#include "report_common_info.h"

namespace {

TEST(ActionDataBuilderTest, Bodies) {
  CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  info = CReportCommonInfo();
  info.sid = 7;
  info.role = 2;
  info.user_name = "li \"lei\"";
  info.classroom_id = -1;
  info.ts = 1590628502;
  info.platform = 1;
  info.platform_name = "WINDOWS";

  const std::string kCommon =
      R"("classRoomId":18446744073709551615,"clientVersion":"","deviceId":"","deviceName":"",)"
      R"("ip":"","language":"","mac":"","os":"","platform":"WINDOWS","role":2,"roomType":0,)"
      R"("sdkVersion":"","sid":7,)";
  struct Case {
    const char* json;
    std::string body;  // empty: nothing is sent
  };
  const Case kCases[] = {
      {R"({"content": "{\"zeta\": 1, \"Alpha\": [true]}"})",
       R"([{"Alpha":[true],)" + kCommon +
           R"("ts":1590628502,"userName":"li \"lei\"","whiteBoardVersion":"","zeta":1}])" "\n"},
      // A member of the same name is replaced by the common field.
      {R"({"content": "{\"ts\": 1, \"sid\": \"x\"}"})",
       "[{" + kCommon + R"("ts":1590628502,"userName":"li \"lei\"","whiteBoardVersion":""}])" "\n"},
      {R"({"content": "[1]"})", ""},
      {R"({"content": "null"})", ""},
      {R"({"content": "not json"})", ""},
      {R"({"other": 1})", ""},
      {R"({"content": 5})", ""},
      {R"(["content"])", ""},
      {"not json", ""},
  };
  CActionDataBuilder builder;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.json);
    std::string body = "stale";
    builder.Build(c.json, &body);
    EXPECT_EQ(body, c.body);
  }
}

}  // namespace

#include "common_data_builder.h"

#include <gtest/gtest.h>

#include "comreport.pb.h"
#include "report_common_info.h"

namespace {

namespace pb = com::lumora::comdata;

TEST(CommonDataBuilderTest, Bodies) {
  CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  info = CReportCommonInfo();
  info.uid = -3;
  info.sid = 7;
  info.device_id = "never carried";
  info.ts = 1590628502;

  struct Case {
    const char* json;
    bool sent;
    int type;
    const char* content;
  };
  const Case kCases[] = {
      {R"({"type": 5, "content": "abc"})", true, 5, "abc"},
      {R"({"type": -1})", true, -1, ""},
      {"not json", true, 0, ""},
      {R"({"type": "5", "content": "abc"})", false, 0, ""},
      {R"({"type": 5, "content": {"a": 1}})", false, 0, ""},
      {R"([5])", false, 0, ""},
  };
  CCommonDataBuilder builder;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.json);
    std::string body = "stale";
    builder.Build(c.json, &body);
    ASSERT_EQ(!body.empty(), c.sent);
    if (!c.sent) continue;
    pb::ReportProtos report;
    ASSERT_TRUE(report.ParseFromString(body));
    EXPECT_EQ(report.version(), 2);
    ASSERT_TRUE(report.has_body());
    EXPECT_EQ(report.body().type(), c.type);
    EXPECT_EQ(report.body().content(), c.content);
    EXPECT_EQ(report.header().uid(), -3);
    EXPECT_EQ(report.header().sid(), 7);
    EXPECT_EQ(report.header().ts(), 1590628502);
    EXPECT_EQ(report.header().device_id(), "");
    EXPECT_EQ(report.header().location_case(), pb::Header::kClassroomId);
  }
}

}  // namespace

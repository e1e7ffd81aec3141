#include "qen_log_handle.h"

#include <gtest/gtest.h>

#include "report_common_info.h"

namespace {

TEST(QenLogHandleTest, InstanceIsCreatedOnlyWhenAsked) {
  EXPECT_EQ(CQenLogHandle::GetInstance(false), nullptr);
  CQenLogHandle* client = CQenLogHandle::GetInstance(true);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(CQenLogHandle::GetInstance(true), client);
  EXPECT_EQ(CQenLogHandle::GetInstance(false), client);
}

TEST(QenLogHandleTest, SetFieldConvertsAndStores) {
  CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  info = CReportCommonInfo();
  CQenLogHandle client;

  client.SetField(1, "42abc");
  EXPECT_EQ(info.uid, 42);
  client.SetField(2, "x");
  EXPECT_EQ(info.role, 0);
  client.SetField(9, " -7");
  EXPECT_EQ(info.sid, -7);
  client.SetField(11, "+9000000000 rooms");
  EXPECT_EQ(info.classroom_id, 9000000000LL);
  client.SetField(18, "99999999999");
  EXPECT_EQ(info.roomType, 2147483647);
  client.SetField(3, " PC-1 ");
  EXPECT_EQ(info.device_name, " PC-1 ");

  EXPECT_EQ(info.platform_name, "");
  client.SetField(15, "4");
  EXPECT_EQ(info.platform, 4);
  EXPECT_EQ(info.platform_name, "IPHONE");
  client.SetField(15, "9");
  EXPECT_EQ(info.platform, 9);
  EXPECT_EQ(info.platform_name, "PLATDEFAULT");

  const struct {
    int id;
    const char* text;
  } kTextFields[] = {{4, "os"}, {5, "lang"}, {6, "1.2"}, {7, "ip"}, {10, "user"}, {13, "mac"},
                     {14, "dev"}, {16, "sdk"}, {17, "wb"}};
  for (const auto& f : kTextFields) client.SetField(f.id, f.text);
  EXPECT_EQ(info.os, "os");
  EXPECT_EQ(info.language, "lang");
  EXPECT_EQ(info.client_version, "1.2");
  EXPECT_EQ(info.ip, "ip");
  EXPECT_EQ(info.user_name, "user");
  EXPECT_EQ(info.mac, "mac");
  EXPECT_EQ(info.device_id, "dev");
  EXPECT_EQ(info.sdk_version, "sdk");
  EXPECT_EQ(info.whiteboard_version, "wb");
}

TEST(QenLogHandleTest, IgnoredIdsChangeNothing) {
  CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  info = CReportCommonInfo();
  info.uid = 5;
  CQenLogHandle client;
  for (int id : {0, -1, 8, 12, 19, 50, 99, 102, 103, 1000}) client.SetField(id, "77");
  client.SetField(102, "true");
  EXPECT_EQ(info.uid, 5);
  EXPECT_EQ(info.ts, 0);
  EXPECT_EQ(info.role, 0);
  EXPECT_EQ(info.sid, 0);
  EXPECT_EQ(info.classroom_id, 0);
  EXPECT_EQ(info.roomType, 0);
}

TEST(QenLogHandleTest, SetFieldsAppliesEveryPair) {
  CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  info = CReportCommonInfo();
  CQenLogHandle client;
  client.SetFields({{18, "2"}, {3, "box"}, {1, "12"}});
  EXPECT_EQ(info.uid, 12);
  EXPECT_EQ(info.device_name, "box");
  EXPECT_EQ(info.roomType, 2);
}

TEST(QenLogHandleTest, SendStampsTheTimestamp) {
  CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  info = CReportCommonInfo();
  CQenLogHandle client;
  client.Send(-12, 15, "{}");  // a type that sends nothing still stamps
  EXPECT_EQ(info.ts, -12);
}

}  // namespace

// Report bodies by type, built through the client's BuildBody.
#include <gtest/gtest.h>

#include <string>

#include "comreport.pb.h"
#include "qen_log_handle.h"
#include "record.pb.h"
#include "report_common_info.h"

namespace {

namespace pb = com::lumora::data;

class RecordBuildersTest : public testing::Test {
 protected:
  void SetUp() override { *CReportCommonInfo::GetInstance() = CReportCommonInfo(); }

  // Builds `type` and decodes the record; false when nothing would be sent.
  bool Build(int type, const std::string& json, pb::Record* record) {
    const std::string body = client_.BuildBody(type, json);
    if (body.empty()) return false;
    EXPECT_TRUE(record->ParseFromString(body));
    return true;
  }

  CQenLogHandle client_;
};

TEST_F(RecordBuildersTest, EveryTypeBuildsItsMemberOrNothing) {
  struct Case {
    int type;
    int member;  // Record field carrying the event; 0: nothing is sent
  };
  const Case kCases[] = {
      {-1, 0}, {0, 0},   {1, 0},   {2, 2},   {3, 3},   {4, 4},   {5, 5},     {6, 6},
      {7, 7},  {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {13, 13},   {14, 14},
      {15, 0}, {16, 0},  {17, 17}, {18, 18}, {19, 19}, {20, 20}, {21, 21},   {22, 0},
      {23, 26}, {24, 0}, {25, 25}, {26, 26}, {27, 27}, {28, 28}, {29, 29},   {30, 30},
      {31, 31}, {32, 0}, {33, 0},  {34, 0},  {35, 0},  {100, 0}, {101, 0},   {150, 0},
      {999, 0}, {1002, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    pb::Record record;
    ASSERT_EQ(Build(c.type, "{}", &record), c.member != 0);
    if (!c.member) continue;
    EXPECT_EQ(record.data_case(), c.member);
    EXPECT_EQ(record.header().version(), 2);
    EXPECT_EQ(record.header().location_case(), pb::Header::kClassroomId);
  }
}

TEST_F(RecordBuildersTest, EmptyEventsIgnoreTheirText) {
  pb::Record record;
  ASSERT_TRUE(Build(2, "", &record));
  EXPECT_TRUE(record.has_start_install());
  EXPECT_TRUE(record.has_header());
  ASSERT_TRUE(Build(17, "not json at all", &record));
  EXPECT_TRUE(record.has_hands_up());
}

TEST_F(RecordBuildersTest, EndInstallReadsStatusAndDesc) {
  struct Case {
    const char* json;
    bool success;
    const char* description;
  };
  const Case kCases[] = {
      {R"({"status":1,"desc":""})", true, ""},
      {R"({"status":0,"desc":"unzip file error"})", false, "unzip file error"},
      {"not json", false, ""},
      {"", false, ""},
      // Reading stops at the first member jsoncpp cannot convert.
      {R"({"status":"1","desc":"x"})", false, ""},
      {R"({"desc":{"a":1},"status":1})", true, ""},
      {R"([1, 2])", false, ""},
      {R"({})", false, ""},
      {R"({"status": true, "desc": 5})", true, "5"},
      {"// comment\n{\"status\": 2, \"desc\": \"two\"}", true, "two"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.json);
    pb::Record record;
    ASSERT_TRUE(Build(3, c.json, &record));
    ASSERT_TRUE(record.has_end_install());
    EXPECT_EQ(record.end_install().success(), c.success);
    EXPECT_EQ(record.end_install().description(), c.description);
  }
}

TEST_F(RecordBuildersTest, ChatMessageKeepsA64BitReceiver) {
  pb::Record record;
  ASSERT_TRUE(Build(14, R"({"UID": 8589934593, "Message": "hi"})", &record));
  EXPECT_EQ(record.chat_message().receiver(), 8589934593LL);
  EXPECT_EQ(record.chat_message().text(), "hi");
}

TEST_F(RecordBuildersTest, ConvertedEventsKeepWhatPrecedesAnError) {
  pb::Record record;
  ASSERT_TRUE(Build(12, R"({"description": "boom", "nope": 1, "x": 2})", &record));
  EXPECT_EQ(record.crash().description(), "boom");

  ASSERT_TRUE(Build(23, R"({"type": "STREAM_CONNECTION_LOST", "description": "cam"})", &record));
  EXPECT_EQ(record.rtc_network_malfunction().type(), pb::STREAM_CONNECTION_LOST);
  EXPECT_EQ(record.rtc_network_malfunction().description(), "cam");

  ASSERT_TRUE(Build(28, R"({"users": 3, "cpu_total_usage": 0.5, "tx_bytes": 1.5})", &record));
  EXPECT_EQ(record.rtc_stats().users(), 3);
  EXPECT_EQ(record.rtc_stats().cpu_total_usage(), 0.5);
  EXPECT_EQ(record.rtc_stats().tx_bytes(), 0);

  ASSERT_TRUE(Build(8, "not json", &record));
  EXPECT_TRUE(record.has_navigation_event());
}

TEST_F(RecordBuildersTest, HeaderCarriesTheCommonFields) {
  CReportCommonInfo& info = *CReportCommonInfo::GetInstance();
  info.uid = 8589934592;
  info.role = 3;
  info.os = "Windows 10";
  info.ts = -5;
  info.device_id = "dev";
  info.platform = 1;
  info.roomType = 9;  // no enumerator: carried unchecked
  pb::Record record;
  ASSERT_TRUE(Build(2, "", &record));
  const pb::Header& h = record.header();
  EXPECT_EQ(h.uid(), 8589934592);
  EXPECT_EQ(h.role(), pb::STUDENT);
  EXPECT_EQ(h.os(), "Windows 10");
  EXPECT_EQ(h.ts(), -5);
  EXPECT_EQ(h.device_id(), "dev");
  EXPECT_EQ(h.platform(), pb::WINDOWS);
  EXPECT_EQ(static_cast<int>(h.roomtype()), 9);
  EXPECT_EQ(h.classroom_id(), 0);
}

// Texts in the ANSI code page (a machine name, say) are not UTF-8: they are
// sent as they are, so the server gets the bytes the caller gave.
TEST_F(RecordBuildersTest, TextsThatAreNotUtf8AreSentUnchanged) {
  const std::string latin = "caf\xe9";
  CReportCommonInfo::GetInstance()->device_name = "PC-\xc4\xe3";
  const std::string end = client_.BuildBody(3, R"({"status": 1, "desc": ")" + latin + "\"}");
  EXPECT_NE(end.find(std::string("\x1a\x05") + "PC-\xc4\xe3"), std::string::npos);
  EXPECT_NE(end.find(std::string("\x12\x04") + latin), std::string::npos);
  pb::Record back;
  EXPECT_FALSE(back.ParseFromString(end));

  const std::string common = client_.BuildBody(1000, R"({"type": 1, "content": ")" + latin + "\"}");
  EXPECT_NE(common.find(std::string("\x12\x04") + latin), std::string::npos);

  // The converter's parser refuses such a text: the event goes out empty.
  *CReportCommonInfo::GetInstance() = CReportCommonInfo();
  pb::Record record;
  ASSERT_TRUE(Build(12, R"({"description": ")" + latin + "\"}", &record));
  EXPECT_TRUE(record.has_crash());
  EXPECT_EQ(record.crash().description(), "");
}

TEST_F(RecordBuildersTest, TextTooDeepForTheReaderSendsNothing) {
  const std::string deep = std::string(1500, '[') + std::string(1500, ']');
  EXPECT_EQ(client_.BuildBody(3, deep), "");
  EXPECT_EQ(client_.BuildBody(14, deep), "");
  EXPECT_EQ(client_.BuildBody(1000, deep), "");
  // The converter's parser refuses such depth with an error of its own.
  pb::Record record;
  EXPECT_TRUE(Build(12, "{\"description\": \"d\", \"x\": " + deep + "}", &record));
  EXPECT_EQ(record.crash().description(), "d");
}

}  // namespace

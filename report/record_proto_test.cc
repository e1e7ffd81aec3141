// The wire form of the two report schemas, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "comreport.pb.h"
#include "record.pb.h"

namespace {

namespace data = com::lumora::data;
namespace comdata = com::lumora::comdata;

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string Bytes(std::initializer_list<unsigned char> list) {
  return std::string(list.begin(), list.end());
}

TEST(RecordProtoTest, EncodingVectors) {
  data::Record record;
  EXPECT_EQ(Hex(record.SerializeAsString()), "");
  record.mutable_header()->set_classroom_id(0);
  record.mutable_header()->set_version(2);
  record.mutable_start_install();
  EXPECT_EQ(Hex(record.SerializeAsString()), "0a 05 58 00 98 01 04 12 00");

  data::EndInstall end;
  EXPECT_EQ(Hex(end.SerializeAsString()), "");
  data::Record with_end;
  with_end.mutable_end_install();
  EXPECT_EQ(Hex(with_end.SerializeAsString()), "1a 00");

  data::Group group;
  group.add_uid(1);
  group.add_uid(150);
  EXPECT_EQ(Hex(group.SerializeAsString()), "12 03 01 96 01");
  data::Group unpacked;
  ASSERT_TRUE(unpacked.ParseFromString(Bytes({0x10, 0x01, 0x10, 0x02})));
  EXPECT_EQ(Hex(unpacked.SerializeAsString()), "12 02 01 02");

  data::RtcRemoteVideoStats video;
  video.set_delay(-1);
  EXPECT_EQ(Hex(video.SerializeAsString()), "10 ff ff ff ff ff ff ff ff ff 01");
  data::RtcStats stats;
  stats.set_cpu_total_usage(0.5);
  EXPECT_EQ(Hex(stats.SerializeAsString()), "61 00 00 00 00 00 00 e0 3f");

  data::Header header;
  header.set_sdk_version("a");
  EXPECT_EQ(Hex(header.SerializeAsString()), "82 01 01 61");
  header.Clear();
  header.set_version(-1);
  EXPECT_EQ(Hex(header.SerializeAsString()), "98 01 01");

  data::DeviceCheckReport check;
  check.set_audio_output_device_check_result(data::NA);
  EXPECT_EQ(Hex(check.SerializeAsString()), "88 01 02");

  data::Download download;
  download.set_object_type(static_cast<data::ObjectType>(3));
  EXPECT_EQ(Hex(download.SerializeAsString()), "08 03");
}

TEST(RecordProtoTest, UnknownFieldsSurviveAfterKnownOnes) {
  data::Header header;
  // Field 12 (varint 7), then version -1.
  ASSERT_TRUE(header.ParseFromString(Bytes({0x60, 0x07, 0x98, 0x01, 0x01})));
  EXPECT_EQ(Hex(header.SerializeAsString()), "98 01 01 60 07");
}

TEST(RecordProtoTest, FieldNamesAreExact) {
  const auto* download = data::Download::descriptor();
  ASSERT_NE(download->FindFieldByName("objectId"), nullptr);
  EXPECT_EQ(download->FindFieldByName("objectId")->number(), 2);
  EXPECT_EQ(download->FindFieldByName("object_id"), nullptr);
  EXPECT_NE(data::RtcStats::descriptor()->FindFieldByName("lastmile_Delay"), nullptr);
  EXPECT_EQ(data::RtcStats::descriptor()->FindFieldByName("lastmile_delay"), nullptr);
}

TEST(ComReportProtoTest, EncodingVectors) {
  comdata::ReportProtos report;
  report.set_version(2);
  EXPECT_EQ(Hex(report.SerializeAsString()), "08 04");

  comdata::Body body;
  body.set_type(-1);
  EXPECT_EQ(Hex(body.SerializeAsString()), "08 01");

  comdata::Header header;
  EXPECT_EQ(Hex(header.SerializeAsString()), "");
  header.set_classroom_id(0);
  EXPECT_EQ(Hex(header.SerializeAsString()), "60 00");
}

}  // namespace

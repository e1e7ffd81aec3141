#include "json2pb.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "record.pb.h"

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::DynamicMessageFactory;
using google::protobuf::FileDescriptorProto;
using google::protobuf::Message;

// One field of every kind the converter handles.
const char kSampleSchema[] = R"(
  name: "sample.proto" package: "t" syntax: "proto3"
  message_type {
    name: "Sample"
    field { name: "i32" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "s32" number: 2 type: TYPE_SINT32 label: LABEL_OPTIONAL }
    field { name: "u32" number: 3 type: TYPE_UINT32 label: LABEL_OPTIONAL }
    field { name: "i64" number: 4 type: TYPE_INT64 label: LABEL_OPTIONAL }
    field { name: "u64" number: 5 type: TYPE_FIXED64 label: LABEL_OPTIONAL }
    field { name: "d" number: 6 type: TYPE_DOUBLE label: LABEL_OPTIONAL }
    field { name: "f" number: 7 type: TYPE_FLOAT label: LABEL_OPTIONAL }
    field { name: "b" number: 8 type: TYPE_BOOL label: LABEL_OPTIONAL }
    field { name: "e" number: 9 type: TYPE_ENUM type_name: ".t.Color" label: LABEL_OPTIONAL }
    field { name: "s" number: 10 type: TYPE_STRING label: LABEL_OPTIONAL }
    field { name: "by" number: 11 type: TYPE_BYTES label: LABEL_OPTIONAL }
    field { name: "sub" number: 12 type: TYPE_MESSAGE type_name: ".t.Inner" label: LABEL_OPTIONAL }
    field { name: "rep_i" number: 13 type: TYPE_INT32 label: LABEL_REPEATED }
    field { name: "rep_sub" number: 14 type: TYPE_MESSAGE type_name: ".t.Inner" label: LABEL_REPEATED }
    field { name: "rep_e" number: 15 type: TYPE_ENUM type_name: ".t.Color" label: LABEL_REPEATED }
    field { name: "a" number: 16 type: TYPE_INT32 label: LABEL_OPTIONAL oneof_index: 0 }
    field { name: "z" number: 17 type: TYPE_STRING label: LABEL_OPTIONAL oneof_index: 0 }
    oneof_decl { name: "choice" }
  }
  message_type {
    name: "Inner"
    field { name: "x" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
  }
  enum_type {
    name: "Color"
    value { name: "RED" number: 0 } value { name: "GREEN" number: 1 } value { name: "BLUE" number: 2 }
  }
)";

class Json2pbTest : public testing::Test {
 protected:
  void SetUp() override {
    FileDescriptorProto file;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(kSampleSchema, &file));
    ASSERT_NE(pool_.BuildFile(file), nullptr);
  }

  std::unique_ptr<Message> NewSample() {
    return std::unique_ptr<Message>(
        factory_.GetPrototype(pool_.FindMessageTypeByName("t.Sample"))->New());
  }

  DescriptorPool pool_;
  DynamicMessageFactory factory_;
};

struct Case {
  const char* json;
  const char* fields;  // the message afterwards, in text form
  const char* error;   // nullptr: no error
};

TEST_F(Json2pbTest, ConversionsAndErrors) {
  const Case kCases[] = {
      {"{}", "", nullptr},
      {"[]", "", "Malformed JSON: not an object"},
      {"{\"nope\": 1}", "", "Unknown field: nope"},
      // Members are taken in document order; the first error stops the walk.
      {"{\"i32\": 5, \"nope\": 1, \"s\": \"x\"}", "i32: 5", "Unknown field: nope"},
      {"{\"I32\": 5}", "", "Unknown field: I32"},
      // Integers: low 32 bits for the 32-bit types.
      {"{\"i32\": 4294967297, \"s32\": -2, \"u32\": -1}", "i32: 1 s32: -2 u32: 4294967295",
       nullptr},
      {"{\"i64\": -9223372036854775808, \"u64\": -1}",
       "i64: -9223372036854775808 u64: 18446744073709551615", nullptr},
      {"{\"i32\": 1.5}", "", "i32: Failed to unpack: Expected integer, got real"},
      {"{\"i64\": \"7\"}", "", "i64: Failed to unpack: Expected integer, got string"},
      {"{\"i32\": null}", "", "i32: Failed to unpack: Expected integer, got null"},
      // Reals take integers too.
      {"{\"d\": 2, \"f\": 0.5}", "d: 2 f: 0.5", nullptr},
      {"{\"d\": true}", "", "d: Failed to unpack: Expected real or integer, got true"},
      {"{\"b\": true}", "b: true", nullptr},
      {"{\"b\": 1}", "", "b: Failed to unpack: Expected true or false, got integer"},
      // Enums by name or number.
      {"{\"e\": \"BLUE\"}", "e: BLUE", nullptr},
      {"{\"e\": 1}", "e: GREEN", nullptr},
      {"{\"e\": 7}", "", "e: Enum value not found"},
      {"{\"e\": \"blue\"}", "", "e: Enum value not found"},
      {"{\"e\": true}", "", "e: Not an integer or string"},
      {"{\"e\": null}", "", "e: Not an integer or string"},
      {"{\"s\": \"caf\\u00e9\"}", "s: \"caf\\303\\251\"", nullptr},
      {"{\"s\": 5}", "", "s: Not a string"},
      {"{\"by\": \"QUJD\"}", "by: \"ABC\"", nullptr},
      {"{\"by\": \"QUI=\"}", "by: \"AB\"", nullptr},
      {"{\"by\": \"QQ==\"}", "by: \"A\"", nullptr},
      {"{\"by\": \"\"}", "", nullptr},
      {"{\"by\": \"QUJ\"}", "", "Invalid base64 data size"},
      {"{\"by\": \"QUJDQU!D\"}", "", "Invalid hex data: QU!D"},
      {"{\"by\": 1}", "", "by: Not a string"},
      // Repeated fields.
      {"{\"rep_i\": 5}", "", "rep_i: Not array"},
      {"{\"rep_i\": []}", "", nullptr},
      {"{\"rep_i\": [1, 2], \"rep_e\": [\"RED\", 2]}", "rep_i: 1 rep_i: 2 rep_e: RED rep_e: BLUE",
       nullptr},
      {"{\"rep_i\": [1, \"x\", 3]}", "rep_i: 1", "rep_i: Failed to unpack: Expected integer, got string"},
      {"{\"rep_sub\": [{\"x\": 1}, 5]}", "rep_sub { x: 1 } rep_sub { }", nullptr},
      // Sub-messages: anything but an object gives an empty one.
      {"{\"sub\": {\"x\": 3}}", "sub { x: 3 }", nullptr},
      {"{\"sub\": 5}", "sub { }", nullptr},
      {"{\"sub\": null}", "sub { }", nullptr},
      {"{\"sub\": {\"x\": \"3\"}}", "sub { }", "x: Failed to unpack: Expected integer, got string"},
      // Of two members of one oneof the later wins.
      {"{\"a\": 1, \"z\": \"q\"}", "z: \"q\"", nullptr},
      {"{\"z\": \"q\", \"a\": 1}", "a: 1", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.json);
    auto msg = NewSample();
    std::string error;
    try {
      j2pb_load(*msg, c.json, std::strlen(c.json));
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error ? c.error : "");
    EXPECT_EQ(msg->ShortDebugString(), c.fields);
  }
}

TEST_F(Json2pbTest, LoadFailuresNameTheParserError) {
  for (const char* text : {"", "5", "{\"i32\": 1} x", "{\"i32\": }"}) {
    SCOPED_TRACE(text);
    auto msg = NewSample();
    try {
      j2pb_load(*msg, text, std::strlen(text));
      ADD_FAILURE() << "no error";
    } catch (const j2pb_error& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("Load failed: ", 0), 0u) << what;
      EXPECT_GT(what.size(), std::strlen("Load failed: "));
    }
  }
}

TEST_F(Json2pbTest, KeepsWhatTheMessageHeld) {
  auto msg = NewSample();
  const char kFirst[] = "{\"i32\": 1, \"rep_i\": [1]}";
  const char kSecond[] = "{\"s\": \"x\", \"rep_i\": [2]}";
  j2pb_load(*msg, kFirst, sizeof(kFirst) - 1);
  j2pb_load(*msg, kSecond, sizeof(kSecond) - 1);
  EXPECT_EQ(msg->ShortDebugString(), "i32: 1 s: \"x\" rep_i: 1 rep_i: 2");
}

TEST(Json2pbReportTest, FillsReportMessagesByTheirFieldNames) {
  com::lumora::data::OnWallOp op;
  const std::string json =
      R"({"up_down": "DOWN", "gid": 7, "on_wall_users": [)"
      R"({"coordinate": {"x": 1, "y": 2}, "user": {"uid": 8589934592, "role": "TEACHER"}}]})";
  j2pb_load(op, json.data(), json.size());
  EXPECT_EQ(op.ShortDebugString(),
            "up_down: DOWN gid: 7 on_wall_users { coordinate { x: 1 y: 2 } "
            "user { uid: 8589934592 role: TEACHER } }");
}

}  // namespace

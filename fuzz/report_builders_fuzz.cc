// The report client's body builders: the first byte picks the report type,
// the rest is the event's JSON text. Record bodies must hold the header and
// the type's member, common-data bodies the version, header and body, action
// bodies a one-element JSON array. Texts that are not UTF-8 are sent as they
// are, so the bodies are checked on the wire, not with the strict parser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <json/json.h>

#include "qen_log_handle.h"
#include "report_common_info.h"

namespace {

const int kTypes[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17,
                      18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1000, 1001};

CQenLogHandle& Client() {
  static CQenLogHandle* client = [] {
    google::protobuf::SetLogHandler(nullptr);
    auto* c = new CQenLogHandle();
    c->SetField(1, "123456789012");
    c->SetField(3, "DESKTOP-\xe6\xb5\x8b");
    c->SetField(11, "-7");
    c->SetField(14, "device");
    c->SetField(15, "1");
    CReportCommonInfo::GetInstance()->ts = 1589000000;
    return c;
  }();
  return *client;
}

// True when `body` is protobuf wire format holding a length-delimited field
// for each of `numbers`.
bool HasMessageFields(const std::string& body, std::initializer_list<int> numbers) {
  google::protobuf::UnknownFieldSet fields;
  if (!fields.ParseFromString(body)) return false;
  for (int number : numbers) {
    bool found = false;
    for (int i = 0; i < fields.field_count(); ++i) {
      const google::protobuf::UnknownField& field = fields.field(i);
      if (field.number() == number && field.type() == google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED)
        found = true;
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int type = kTypes[data[0] % (sizeof(kTypes) / sizeof(kTypes[0]))];
  const std::string json(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string body = Client().BuildBody(type, json);

  if (type == 1001) {
    if (body.empty()) return 0;
    Json::Value list;
    if (!Json::Reader().parse(body, list, false) || !list.isArray() || list.size() != 1 ||
        !list[0].isObject() || list[0]["platform"].asString() != "WINDOWS") {
      abort();
    }
  } else if (type == 1000) {
    if (body.empty()) return 0;
    if (!HasMessageFields(body, {2, 3})) abort();
  } else if (type == 15 || type == 16 || type == 22 || type == 24) {
    if (!body.empty()) abort();  // types without a builder send nothing
  } else {
    // Type 23 travels as a network malfunction (26).
    if (!HasMessageFields(body, {1, type == 23 ? 26 : type})) abort();
  }
  return 0;
}

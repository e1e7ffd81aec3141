// The JSON-to-message converter over every message of the report schemas.
// The first byte picks the message, the rest is the JSON text. Whatever the
// converter leaves in the message must serialize and parse back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include "comreport.pb.h"
#include "json2pb.h"
#include "record.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;

void AddMessages(const FileDescriptor* file, std::vector<const Message*>* out) {
  for (int i = 0; i < file->message_type_count(); ++i) {
    const Descriptor* type = file->message_type(i);
    out->push_back(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type));
  }
}

const std::vector<const Message*>& Prototypes() {
  static const std::vector<const Message*>* all = [] {
    // Strings that are not UTF-8 are logged on serialization; keep the run quiet.
    google::protobuf::SetLogHandler(nullptr);
    auto* list = new std::vector<const Message*>();
    AddMessages(com::lumora::data::Record::descriptor()->file(), list);
    AddMessages(com::lumora::comdata::ReportProtos::descriptor()->file(), list);
    return list;
  }();
  return *all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto& prototypes = Prototypes();
  std::unique_ptr<Message> message(prototypes[data[0] % prototypes.size()]->New());
  const char* json = reinterpret_cast<const char*>(data + 1);
  try {
    j2pb_load(*message, json, size - 1);
  } catch (const j2pb_error&) {
  } catch (const std::runtime_error&) {
  }

  std::string wire;
  if (!message->SerializeToString(&wire)) abort();
  std::unique_ptr<Message> back(message->New());
  if (!back->ParseFromString(wire)) abort();

  // The Base64 decoder on its own.
  try {
    const std::string decoded = j2pb_base64_decode(std::string(json, size - 1));
    if (decoded.size() > (size - 1) / 4 * 3) abort();
  } catch (const std::runtime_error&) {
  }
  return 0;
}

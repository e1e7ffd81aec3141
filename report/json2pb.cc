#include "json2pb.h"

#include <jansson.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

using google::protobuf::Descriptor;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

struct JsonDecref {
  void operator()(json_t* value) const { json_decref(value); }
};

// Unpacks one scalar with jansson's strict unpacking; the field error names
// what jansson expected and found.
template <typename T>
T Unpack(const FieldDescriptor* field, json_t* value, const char* format) {
  T out{};
  json_error_t error;
  if (json_unpack_ex(value, &error, JSON_STRICT, format, &out) != 0)
    throw j2pb_error(field, std::string("Failed to unpack: ") + error.text);
  return out;
}

const EnumValueDescriptor* EnumValue(const FieldDescriptor* field, json_t* value) {
  const EnumValueDescriptor* found = nullptr;
  if (json_is_integer(value)) {
    found = field->enum_type()->FindValueByNumber(
        static_cast<int32_t>(static_cast<uint32_t>(json_integer_value(value))));
  } else if (json_is_string(value)) {
    found = field->enum_type()->FindValueByName(json_string_value(value));
  } else {
    throw j2pb_error(field, "Not an integer or string");
  }
  if (!found) throw j2pb_error(field, "Enum value not found");
  return found;
}

std::string StringValue(const FieldDescriptor* field, json_t* value) {
  if (!json_is_string(value)) throw j2pb_error(field, "Not a string");
  return std::string(json_string_value(value), json_string_length(value));
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == '=') return 0;
  return -1;
}

}  // namespace

void j2pb_load(Message& msg, const char* json, size_t size) {
  json_error_t error;
  std::unique_ptr<json_t, JsonDecref> root(json_loadb(json, size, 0, &error));
  if (!root) throw j2pb_error(std::string("Load failed: ") + error.text);
  if (!json_is_object(root.get())) throw j2pb_error("Malformed JSON: not an object");
  j2pb_message(msg, root.get());
}

void j2pb_message(Message& msg, json_t* value) {
  const Descriptor* descriptor = msg.GetDescriptor();
  const Reflection* reflection = msg.GetReflection();
  if (!descriptor || !reflection) throw j2pb_error("No descriptor or reflection");
  if (!json_is_object(value)) return;

  for (void* it = json_object_iter(value); it; it = json_object_iter_next(value, it)) {
    const char* key = json_object_iter_key(it);
    json_t* member = json_object_iter_value(it);
    const FieldDescriptor* field = descriptor->FindFieldByName(key);
    if (!field) field = reflection->FindKnownExtensionByName(key);
    if (!field) throw j2pb_error(std::string("Unknown field: ") + key);

    if (field->is_repeated()) {
      if (!json_is_array(member)) throw j2pb_error(field, "Not array");
      for (size_t i = 0; i < json_array_size(member); ++i)
        j2pb_value(msg, field, json_array_get(member, i));
    } else {
      j2pb_value(msg, field, member);
    }
  }
}

void j2pb_value(Message& msg, const FieldDescriptor* field, json_t* value) {
  const Reflection* reflection = msg.GetReflection();
  const bool repeated = field->is_repeated();

  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      auto v = static_cast<int32_t>(static_cast<uint32_t>(Unpack<json_int_t>(field, value, "I")));
      repeated ? reflection->AddInt32(&msg, field, v) : reflection->SetInt32(&msg, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
      auto v = static_cast<uint32_t>(Unpack<json_int_t>(field, value, "I"));
      repeated ? reflection->AddUInt32(&msg, field, v) : reflection->SetUInt32(&msg, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      auto v = static_cast<int64_t>(Unpack<json_int_t>(field, value, "I"));
      repeated ? reflection->AddInt64(&msg, field, v) : reflection->SetInt64(&msg, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      auto v = static_cast<uint64_t>(Unpack<json_int_t>(field, value, "I"));
      repeated ? reflection->AddUInt64(&msg, field, v) : reflection->SetUInt64(&msg, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_DOUBLE: {
      double v = Unpack<double>(field, value, "F");
      repeated ? reflection->AddDouble(&msg, field, v) : reflection->SetDouble(&msg, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_FLOAT: {
      auto v = static_cast<float>(Unpack<double>(field, value, "F"));
      repeated ? reflection->AddFloat(&msg, field, v) : reflection->SetFloat(&msg, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_BOOL: {
      bool v = Unpack<int>(field, value, "b") != 0;
      repeated ? reflection->AddBool(&msg, field, v) : reflection->SetBool(&msg, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      const EnumValueDescriptor* v = EnumValue(field, value);
      repeated ? reflection->AddEnum(&msg, field, v) : reflection->SetEnum(&msg, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string v = StringValue(field, value);
      if (field->type() == FieldDescriptor::TYPE_BYTES) v = j2pb_base64_decode(v);
      repeated ? reflection->AddString(&msg, field, std::move(v))
               : reflection->SetString(&msg, field, std::move(v));
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      Message* sub = repeated ? reflection->AddMessage(&msg, field)
                              : reflection->MutableMessage(&msg, field);
      j2pb_message(*sub, value);
      break;
    }
  }
}

std::string j2pb_base64_decode(const std::string& text) {
  std::string out;
  if (text.empty()) return out;
  if (text.size() % 4 != 0) throw std::runtime_error("Invalid base64 data size");
  out.reserve(text.size() / 4 * 3);
  for (size_t at = 0; at < text.size(); at += 4) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
      int v = Base64Value(text[at + i]);
      if (v < 0) throw std::runtime_error("Invalid hex data: " + text.substr(at, 4));
      bits = (bits << 6) | static_cast<uint32_t>(v);
    }
    out += static_cast<char>(bits >> 16);
    if (text[at + 2] != '=') out += static_cast<char>((bits >> 8) & 0xFF);
    if (text[at + 3] != '=') out += static_cast<char>(bits & 0xFF);
  }
  return out;
}

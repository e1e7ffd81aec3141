// Fills a protobuf message from JSON text through descriptors and reflection.
// Keys are the schema's field names; nested objects and arrays map onto
// sub-messages and repeated fields. Every failure is thrown.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

typedef struct json_t json_t;

class j2pb_error : public std::exception {
 public:
  explicit j2pb_error(const std::string& text) : text_(text) {}
  // "<field name>: <text>"
  j2pb_error(const google::protobuf::FieldDescriptor* field, const std::string& text)
      : text_(field->name() + ": " + text) {}
  ~j2pb_error() override = default;
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// Parses `json` (an object) into `msg` without clearing it first. Throws
// j2pb_error, or std::runtime_error from the Base64 decoder.
void j2pb_load(google::protobuf::Message& msg, const char* json, size_t size);

void j2pb_message(google::protobuf::Message& msg, json_t* value);
void j2pb_value(google::protobuf::Message& msg, const google::protobuf::FieldDescriptor* field,
                json_t* value);

// RFC 4648 Base64; "=" counts as zero wherever it stands. Throws
// std::runtime_error.
std::string j2pb_base64_decode(const std::string& text);

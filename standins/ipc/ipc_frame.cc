#include "ipc_frame.h"

#include <string.h>

namespace ipc_standin {
namespace {

constexpr size_t kHeaderSize = 8;  // kind, node: little-endian 32-bit words

}  // namespace

std::string EncodeFrame(FrameKind kind, uint32_t node, const void* data, uint32_t length) {
  std::string message(kHeaderSize, '\0');
  const uint32_t header[2] = {static_cast<uint32_t>(kind), node};
  memcpy(&message[0], header, kHeaderSize);
  if (length) message.append(static_cast<const char*>(data), length);
  return message;
}

bool DecodeFrame(const std::string& message, Frame* frame) {
  if (message.size() < kHeaderSize) return false;
  uint32_t header[2];
  memcpy(header, message.data(), kHeaderSize);
  if (header[0] != static_cast<uint32_t>(FrameKind::kData) &&
      header[0] != static_cast<uint32_t>(FrameKind::kStop)) {
    return false;
  }
  frame->kind = static_cast<FrameKind>(header[0]);
  frame->node = header[1];
  frame->data = message.data() + kHeaderSize;
  frame->length = static_cast<uint32_t>(message.size() - kHeaderSize);
  return true;
}

}  // namespace ipc_standin

// One pipe message: a kind, the sender's node id and the packet bytes.
#pragma once

#include <stdint.h>

#include <string>

namespace ipc_standin {

enum class FrameKind : uint32_t { kData = 1, kStop = 2 };

struct Frame {
  FrameKind kind = FrameKind::kData;
  uint32_t node = 0;
  const char* data = nullptr;  // points into the decoded message
  uint32_t length = 0;
};

std::string EncodeFrame(FrameKind kind, uint32_t node, const void* data, uint32_t length);

// False for a message shorter than the header or of an unknown kind.
bool DecodeFrame(const std::string& message, Frame* frame);

}  // namespace ipc_standin

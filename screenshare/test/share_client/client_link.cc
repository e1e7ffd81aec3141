#include "client_link.h"

#include <algorithm>
#include <chrono>

int ClientLink::OnReceive(uint32_t, const char* data, uint32_t length) {
  std::lock_guard<std::mutex> hold(lock_);
  fprintf(transcript_, "reply %u\n", length);
  fwrite(data, 1, length, transcript_);
  fputc('\n', transcript_);
  fflush(transcript_);
  ++replies_;
  changed_.notify_all();
  return 1;
}

int ClientLink::OnNodeConnected(uint32_t node_id, uint32_t) {
  Line("connected " + std::to_string(node_id));
  std::lock_guard<std::mutex> hold(lock_);
  connected_ = true;
  changed_.notify_all();
  return 1;
}

int ClientLink::OnNodeDisconnected(uint32_t node_id, uint32_t) {
  Line("disconnected " + std::to_string(node_id));
  return 0;
}

void ClientLink::Line(const std::string& line) {
  std::lock_guard<std::mutex> hold(lock_);
  fprintf(transcript_, "%s\n", line.c_str());
  fflush(transcript_);
}

bool ClientLink::WaitConnected(HANDLE helper, long wait_ms) {
  return WaitUntil(helper, wait_ms, [this] { return connected_; });
}

bool ClientLink::WaitReplies(HANDLE helper, long count, long wait_ms) {
  return WaitUntil(helper, wait_ms, [this, count] { return replies_ >= count; });
}

bool ClientLink::WaitUntil(HANDLE helper, long wait_ms, const std::function<bool()>& done) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  // Packets the helper sent just before it ended may still be on their way.
  const auto kLastPackets = std::chrono::milliseconds(300);
  bool ended = false;
  std::unique_lock<std::mutex> hold(lock_);
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    if (!ended && WaitForSingleObject(helper, 0) == WAIT_OBJECT_0) {
      ended = true;
      deadline = std::min(deadline, Clock::now() + kLastPackets);
    }
    changed_.wait_for(hold, std::chrono::milliseconds(20));
  }
  return true;
}

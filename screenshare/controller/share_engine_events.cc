// The engine's events and the replies to the client.
#include "ipc_link.h"
#include "log.h"
#include "share_commands.h"
#include "src_share_process.h"

namespace {
// Engine errors that are only logged.
bool IsFatalError(int code) { return code != 18 && code != 19; }
}  // namespace

void CSrcShareProcess::OnJoined() {
  if (tearing_down_) return;
  int state = channel_state_;
  // A join the client already stopped is not reported.
  while (state != kIdle && !channel_state_.compare_exchange_weak(state, kJoined)) {
  }
  if (state == kIdle) return;
  OnUserJoined(user_id_);
  SendResult(0);
}

void CSrcShareProcess::OnJoinChannelSuccess(const char*, int64_t) { OnJoined(); }

void CSrcShareProcess::OnRejoinChannelSuccess(const char*, int64_t) { OnJoined(); }

void CSrcShareProcess::OnLeaveChannel(int64_t) {
  if (!tearing_down_) SendResult(1);
}

void CSrcShareProcess::OnUserJoined(int64_t uid) {
  if (tearing_down_) return;
  adapter_.MuteRemoteVideo(uid, true);
  adapter_.MuteRemoteAudio(uid, true);
}

void CSrcShareProcess::OnError(uint32_t, int code, const char* message) {
  if (tearing_down_) return;
  LogA(3, "CSrcShareProcess: OnError [err:%d, err:%s]", code, message ? message : "null");
  if (IsFatalError(code)) SendShareError();
}

void CSrcShareProcess::OnWarning(uint32_t, int code, const char* message) {
  if (tearing_down_) return;
  LogA(3, "CSrcShareProcess: OnWarning [err:%d, err:%s]", code, message ? message : "null");
}

void CSrcShareProcess::SendPacket(const std::string& packet) {
  if (IPCManager* manager = GetIPCManagerInstance()) {
    manager->Send(node_id_, packet.data(), static_cast<uint32_t>(packet.size()));
  }
}

void CSrcShareProcess::SendResult(int type) {
  QenShare::Cmd_OnShareResult result;
  result.reply.type = type;
  std::string packet;
  result.ToString(packet);
  SendPacket(packet);
}

void CSrcShareProcess::SendShareError() {
  QenShare::Cmd_OnShareError error;
  error.reply.type = 5;
  error.reply.err_id = -4;
  error.reply.context = "error";
  std::string packet;
  error.ToString(packet);
  SendPacket(packet);
  Stop();
}

#include "ipc_manager.h"

#include "call_record.h"
#include "ipc_frame.h"
#include "pipe_peer.h"
#include "pipe_security.h"

namespace ipc_standin {
namespace {

constexpr DWORD kPipeBufferSize = 64 * 1024;
constexpr DWORD kBusyWaitMs = 5000;

// Opens the master's pipe as a message-mode client, waiting while it is busy.
HANDLE OpenMasterPipe(const std::wstring& name) {
  const ULONGLONG deadline = GetTickCount64() + kBusyWaitMs;
  for (;;) {
    HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                              nullptr);
    if (pipe != INVALID_HANDLE_VALUE) {
      DWORD mode = PIPE_READMODE_MESSAGE;
      if (SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr)) return pipe;
      CloseHandle(pipe);
      return INVALID_HANDLE_VALUE;
    }
    if (GetLastError() != ERROR_PIPE_BUSY || GetTickCount64() >= deadline) {
      return INVALID_HANDLE_VALUE;
    }
    WaitNamedPipeW(name.c_str(), 200);
  }
}

}  // namespace

int Manager::Start(int role, const wchar_t* pipe_name, int flags) {
  RecordCall("manager.Start");
  std::lock_guard<std::mutex> hold(lock_);
  if (role_ != -1) return kIPCAlreadyStarted;
  const std::wstring name = pipe_name ? pipe_name : L"";
  int result;
  if (role == kIPCRoleSlave) {
    result = StartSlave(name);
  } else if (role == kIPCRoleMaster) {
    result = StartMaster(name);
    if (result != kIPCOk) return result;
  } else {
    return kIPCBadArgument;
  }
  role_ = role;
  StartThreadLocked();
  return result;
}

int Manager::StartSlave(const std::wstring& name) {
  const std::wstring pipe_name = name.empty() ? MasterPipeName(ParentProcessId()) : name;
  lumora::ScopedHandle pipe(OpenMasterPipe(pipe_name));
  if (!pipe) return kIPCPipeError;
  DWORD server = 0;
  if (!ServerIsParent(pipe.get(), &server)) return kIPCNotParent;
  master_process_ = server;
  channel_ = std::make_shared<PipeChannel>(pipe.release());
  return kIPCOk;
}

int Manager::StartMaster(const std::wstring& name) {
  const std::wstring pipe_name = name.empty() ? MasterPipeName(GetCurrentProcessId()) : name;
  // FILE_FLAG_FIRST_PIPE_INSTANCE refuses a name someone else made first;
  // Wine ignores the flag, so look for an existing pipe of the name too.
  if (WaitNamedPipeW(pipe_name.c_str(), 1) || GetLastError() != ERROR_FILE_NOT_FOUND) {
    return kIPCPipeError;
  }
  CurrentUserOnly security;
  if (!security.Init()) return kIPCPipeError;
  HANDLE pipe = CreateNamedPipeW(
      pipe_name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
      kPipeBufferSize, kPipeBufferSize, 0, security.get());
  if (pipe == INVALID_HANDLE_VALUE) return kIPCPipeError;
  master_process_ = GetCurrentProcessId();
  channel_ = std::make_shared<PipeChannel>(pipe);
  return kIPCOk;
}

IPCNode* Manager::GetNode() {
  RecordCall("manager.GetNode");
  return this;
}

uint32_t Manager::Register(QenIPC::IIPCNotify* notify, const wchar_t* name, int flags) {
  RecordCall("node.Register");
  std::lock_guard<std::mutex> hold(lock_);
  notify_ = notify;
  StartThreadLocked();
  return role_ == kIPCRoleSlave ? GetCurrentProcessId() : 0;
}

void Manager::StartThreadLocked() {
  if (role_ == -1 || !notify_ || thread_.joinable()) return;
  if (role_ == kIPCRoleSlave) {
    thread_ = std::thread(&Manager::RunSlave, this, notify_, channel_);
  } else {
    thread_ = std::thread(&Manager::RunMaster, this, notify_, channel_);
  }
}

void Manager::SetStopCallback(void (*callback)()) {
  RecordCall("node.SetStopCallback");
  stop_callback_ = callback;
}

void Manager::Stop() {
  RecordCall("manager.Stop");
  std::shared_ptr<PipeChannel> channel;
  std::thread thread;
  {
    std::lock_guard<std::mutex> hold(lock_);
    channel = std::move(channel_);
    thread = std::move(thread_);
    role_ = -1;
    notify_ = nullptr;
    linked_node_ = 0;
  }
  if (channel) channel->Shutdown();
  if (thread.joinable()) {
    if (thread.get_id() == std::this_thread::get_id()) {
      thread.detach();  // called from a notification: the thread ends on return
    } else {
      thread.join();
    }
  }
}

int Manager::Send(uint32_t node_id, const void* data, uint32_t length) {
  RecordCall("manager.Send");
  return SendFrame(static_cast<int>(FrameKind::kData), node_id, data, length);
}

int Manager::RequestStop(uint32_t node_id) {
  RecordCall("node.RequestStop");
  return SendFrame(static_cast<int>(FrameKind::kStop), node_id, nullptr, 0);
}

int Manager::SendFrame(int kind, uint32_t node_id, const void* data, uint32_t length) {
  if ((!data && length) || length > kIPCMaxPacket) return kIPCBadArgument;
  std::shared_ptr<PipeChannel> channel;
  int role;
  {
    std::lock_guard<std::mutex> hold(lock_);
    channel = channel_;
    role = role_;
  }
  if (!channel) return kIPCNotLinked;
  uint32_t from = node_id;
  if (role == kIPCRoleMaster) {
    const uint32_t linked = linked_node_;
    if (!linked) return kIPCNotLinked;
    if (node_id != 0 && node_id != linked) return kIPCBadArgument;
    from = 0;
  } else if (kind == static_cast<int>(FrameKind::kStop)) {
    return kIPCBadArgument;  // only the master asks to stop
  }
  const std::string frame = EncodeFrame(static_cast<FrameKind>(kind), from, data, length);
  return channel->Write(frame) ? kIPCOk : kIPCPipeError;
}

void Manager::RunSlave(QenIPC::IIPCNotify* notify, std::shared_ptr<PipeChannel> channel) {
  const uint32_t node = GetCurrentProcessId();
  if (!channel) {
    notify->OnDisconnectFromMaster(node, 1);
    return;
  }
  notify->OnConnectToMaster(master_process_, node, 0);
  std::string message;
  for (;;) {
    const PipeChannel::Result result = channel->Read(&message);
    if (result == PipeChannel::Result::kStopped) return;
    if (result == PipeChannel::Result::kFailed) {
      notify->OnDisconnectFromMaster(node, 0);
      return;
    }
    Frame frame;
    if (!DecodeFrame(message, &frame)) continue;
    if (frame.kind == FrameKind::kData) {
      notify->OnReceive(frame.node, frame.data, frame.length);
    } else if (void (*callback)() = stop_callback_.load()) {
      callback();
    }
  }
}

void Manager::RunMaster(QenIPC::IIPCNotify* notify, std::shared_ptr<PipeChannel> channel) {
  std::string message;
  while (!channel->Stopping()) {
    const PipeChannel::Result accepted = channel->Accept();
    if (accepted == PipeChannel::Result::kStopped) return;
    if (accepted == PipeChannel::Result::kDone) {
      ULONG client = 0;
      GetNamedPipeClientProcessId(channel->handle(), &client);
      linked_node_ = client;
      notify->OnNodeConnected(client, client);
      PipeChannel::Result result;
      while ((result = channel->Read(&message)) == PipeChannel::Result::kDone) {
        Frame frame;
        if (DecodeFrame(message, &frame) && frame.kind == FrameKind::kData) {
          notify->OnReceive(frame.node, frame.data, frame.length);
        }
      }
      linked_node_ = 0;
      if (result == PipeChannel::Result::kStopped) return;
      notify->OnNodeDisconnected(client, 0);
    } else {
      Sleep(50);  // a client that came and went before the accept
    }
    DisconnectNamedPipe(channel->handle());
  }
}

}  // namespace ipc_standin

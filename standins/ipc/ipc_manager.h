// The process's IPC manager and its node: one link, master or slave side.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "lumora_ipc.h"
#include "pipe_channel.h"

namespace ipc_standin {

class Manager final : public IPCManager, public IPCNode {
 public:
  int Start(int role, const wchar_t* pipe_name, int flags) override;
  int Send(uint32_t node_id, const void* data, uint32_t length) override;
  IPCNode* GetNode() override;
  void Stop() override;

  uint32_t Register(QenIPC::IIPCNotify* notify, const wchar_t* name, int flags) override;
  void SetStopCallback(void (*callback)()) override;
  int RequestStop(uint32_t node_id) override;

 private:
  int StartSlave(const std::wstring& name);
  int StartMaster(const std::wstring& name);
  // Starts the thread once both Start and Register have run (lock_ held).
  void StartThreadLocked();
  int SendFrame(int kind, uint32_t node_id, const void* data, uint32_t length);
  // The library's thread; `channel` is null for a slave that found no master.
  void RunSlave(QenIPC::IIPCNotify* notify, std::shared_ptr<PipeChannel> channel);
  void RunMaster(QenIPC::IIPCNotify* notify, std::shared_ptr<PipeChannel> channel);

  std::mutex lock_;
  int role_ = -1;  // -1 until started
  std::shared_ptr<PipeChannel> channel_;  // null for a slave that found no master
  DWORD master_process_ = 0;
  QenIPC::IIPCNotify* notify_ = nullptr;
  std::thread thread_;
  std::atomic<void (*)()> stop_callback_{nullptr};
  std::atomic<uint32_t> linked_node_{0};  // master: the slave on the pipe
};

}  // namespace ipc_standin

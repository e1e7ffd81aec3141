// share_client's end of the IPC link: writes the transcript and lets the
// script wait for the helper.
//
// Transcript lines:
//   connected <node>
//   reply <length>        followed by exactly <length> bytes and a line feed
//   disconnected <node>
//   timeout <script line>
//   exit <code> 0x<hex>   the helper's full exit code (signed decimal)
//   exit still-running    the helper did not end; share_client ended it
#pragma once

#include <windows.h>
#include <stdio.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "lumora_ipc.h"

class ClientLink final : public QenIPC::IIPCNotify {
 public:
  explicit ClientLink(FILE* transcript) : transcript_(transcript) {}

  int OnReceive(uint32_t from_node, const char* data, uint32_t length) override;
  int OnConnectToMaster(uint32_t, uint32_t, uint32_t) override { return 1; }
  void OnDisconnectFromMaster(uint32_t, uint32_t) override {}
  int OnNodeConnected(uint32_t node_id, uint32_t process_id) override;
  int OnNodeDisconnected(uint32_t node_id, uint32_t reason) override;

  void Line(const std::string& line);
  // Waits until the helper has linked up, or until `count` replies came.
  // False after `wait_ms`, or as soon as `helper` has ended.
  bool WaitConnected(HANDLE helper, long wait_ms);
  bool WaitReplies(HANDLE helper, long count, long wait_ms);

 private:
  bool WaitUntil(HANDLE helper, long wait_ms, const std::function<bool()>& done);

  FILE* transcript_;
  std::mutex lock_;
  std::condition_variable changed_;
  bool connected_ = false;
  long replies_ = 0;
};

// fake_share_helper: plays the screen-share helper's side of the IPC link.
//
// Needs one argument containing "InitCmd" (else it ends at once with exit
// code -1). It links to its parent's pipe through LumoraIPCMgr (or to the
// pipe named by LUMORA_FAKE_HELPER_PIPE), sends that argument, as UTF-8, as
// its first packet, then answers each packet:
//   "exit N"   ends the process with exit code N (decimal or 0x hex)
//   "burst N"  two threads each send N packets "t<thread> <i>" at once
//   other      sent back unchanged
// The stop callback ends it with exit code 7; a lost or refused link
// with 100 + the disconnect reason.
#include <windows.h>
#include <shellapi.h>

#include <stdlib.h>

#include <atomic>
#include <string>
#include <thread>

#include "lumora_ipc.h"
#include "text_convert.h"

using lumora_test::Utf8;

namespace {

constexpr int kStoppedExit = 7;
constexpr int kDisconnectedExit = 100;

class Echo final : public QenIPC::IIPCNotify {
 public:
  Echo(IPCManager* manager, std::string init_argument)
      : manager_(manager), init_argument_(std::move(init_argument)) {}

  int OnReceive(uint32_t, const char* data, uint32_t length) override {
    const std::string packet(data, length);
    if (packet.compare(0, 5, "exit ") == 0) {
      ExitProcess(strtoul(packet.c_str() + 5, nullptr, 0));
    } else if (packet.compare(0, 6, "burst ") == 0) {
      Burst(atoi(packet.c_str() + 6));
    } else {
      Send(packet);
    }
    return 1;
  }
  int OnConnectToMaster(uint32_t, uint32_t node_id, uint32_t) override {
    node_ = node_id;
    Send(init_argument_);
    return 1;
  }
  void OnDisconnectFromMaster(uint32_t, uint32_t reason) override {
    ExitProcess(kDisconnectedExit + reason);
  }
  int OnNodeConnected(uint32_t, uint32_t) override { return 1; }

 private:
  void Send(const std::string& packet) {
    manager_->Send(node_, packet.data(), static_cast<uint32_t>(packet.size()));
  }
  void Burst(int count) {
    auto sender = [this, count](int thread) {
      for (int i = 0; i < count; ++i) {
        Send("t" + std::to_string(thread) + " " + std::to_string(i));
      }
    };
    std::thread first(sender, 1), second(sender, 2);
    first.join();
    second.join();
  }

  IPCManager* manager_;
  std::string init_argument_;
  std::atomic<uint32_t> node_{0};
};

void OnStop() { ExitProcess(kStoppedExit); }

std::wstring InitArgument() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring found;
  for (int i = 1; args && i < count && found.empty(); ++i) {
    if (wcsstr(args[i], L"InitCmd")) found = args[i];
  }
  LocalFree(args);
  return found;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  const std::wstring init = InitArgument();
  if (init.empty()) return -1;
  wchar_t pipe[256] = {};
  GetEnvironmentVariableW(L"LUMORA_FAKE_HELPER_PIPE", pipe, ARRAYSIZE(pipe));

  IPCManager* manager = GetIPCManager();
  manager->Start(kIPCRoleSlave, pipe, 0);
  static Echo echo(manager, Utf8(init));
  IPCNode* node = manager->GetNode();
  node->SetStopCallback(OnStop);
  node->Register(&echo, L"", 0);
  for (;;) Sleep(INFINITE);
}

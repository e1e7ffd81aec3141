// LumoraIPCMgr: the desktop client's IPC library, as the screen-share helper
// links it ("LumoraIPCMgr.dll", export GetIPCManager).
//
// One process-wide manager links a master (the desktop client) and a slave
// (a helper the client started) over an overlapped, message-mode named pipe
// "\\.\pipe\LumoraIPC_<master process id>":
// - The master creates the pipe as its first instance only, rejects remote
//   clients and lets only the current user open it. It serves one slave at
//   a time and waits for the next one when a slave goes away.
// - The slave opens the pipe of its parent process and checks that the
//   pipe's server is that parent; any other server is refused.
// - Each Send is one pipe message and reaches the peer as one OnReceive,
//   with exactly the bytes sent. Send may be called from any thread.
// - A master's RequestStop makes the slave's library call the stop callback.
//   When the pipe breaks (or a slave finds no master to link to), the slave
//   gets OnDisconnectFromMaster; the master gets OnNodeDisconnected.
// All notifications come on the library's own thread; none comes before
// IPCNode::Register.
//
// Tests drive this build as master and slave. Its one test control, the
// environment variable LUMORA_IPC_RECORD, names a folder where each process
// records the manager and node operations it calls, one a line
// ("manager.Start", "node.Register", ...), in "ipc_<process id>.txt".
#pragma once

#include <stdint.h>

namespace QenIPC {

// What the library tells its user. Slaves implement the first three, masters
// OnReceive and the node operations.
class IIPCNotify {
 public:
  // One packet from the peer: the sender's node id, its bytes and length.
  virtual int OnReceive(uint32_t from_node, const char* data, uint32_t length) = 0;
  // Slave: the link to the master stands (master's process id, own node id).
  virtual int OnConnectToMaster(uint32_t master_process, uint32_t node_id, uint32_t reserved) = 0;
  // Slave: the master went away; reason 0 a broken link, 1 no master found
  // or the pipe's server is not the parent process.
  virtual void OnDisconnectFromMaster(uint32_t node_id, uint32_t reason) = 0;
  // Master: a slave linked up (its node id and process id).
  virtual int OnNodeConnected(uint32_t node_id, uint32_t process_id) = 0;
  // Master: the slave's link broke.
  virtual int OnNodeDisconnected(uint32_t node_id, uint32_t reason) { return 0; }
  // Reserved; the library does not call it.
  virtual bool OnNodeEvent(uint32_t node_id, uint32_t event, uint32_t arg1, uint32_t arg2) {
    return false;
  }

 protected:
  ~IIPCNotify() = default;
};

}  // namespace QenIPC

// Roles for IPCManager::Start.
enum IPCRole { kIPCRoleSlave = 0, kIPCRoleMaster = 1 };

// Results of the manager and node operations.
enum IPCResult {
  kIPCOk = 0,
  kIPCAlreadyStarted = 1,
  kIPCNotLinked = -1,     // no pipe, or no peer on it
  kIPCBadArgument = -2,   // unknown role, bad node id, null data, too large
  kIPCPipeError = -3,     // the pipe could not be made, opened or written
  kIPCNotParent = -4,     // slave: the pipe's server is not the parent process
};

// Largest packet Send accepts.
constexpr uint32_t kIPCMaxPacket = 4u << 20;

class IPCNode {
 public:
  // Sets the notification target and starts the library's thread. Gives the
  // own node id: a slave's process id, 0 for the master.
  virtual uint32_t Register(QenIPC::IIPCNotify* notify, const wchar_t* name, int flags) = 0;
  // Slave: the function the library calls when the master asks it to stop.
  virtual void SetStopCallback(void (*callback)()) = 0;
  // Master: asks the slave of that node id (0: the linked one) to stop.
  virtual int RequestStop(uint32_t node_id) = 0;

 protected:
  ~IPCNode() = default;
};

class IPCManager {
 public:
  // role: kIPCRoleSlave or kIPCRoleMaster. pipe_name: a full pipe name, or
  // null or empty for the default (a slave: its parent's pipe; the master:
  // its own). flags: reserved, 0.
  virtual int Start(int role, const wchar_t* pipe_name, int flags) = 0;
  // Slave: node_id is its own id, handed to the master's OnReceive. Master:
  // node_id names the slave (0: the linked one).
  virtual int Send(uint32_t node_id, const void* data, uint32_t length) = 0;
  virtual IPCNode* GetNode() = 0;
  // Ends the link and the library's thread; Start may be called again.
  virtual void Stop() = 0;

 protected:
  ~IPCManager() = default;
};

// The process's manager (never null in this build).
extern "C" IPCManager* GetIPCManager();

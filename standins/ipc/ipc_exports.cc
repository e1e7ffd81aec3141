#include "ipc_manager.h"
#include "lumora_ipc.h"

extern "C" IPCManager* GetIPCManager() {
  // Lives until the process ends: its thread may still run at exit.
  static ipc_standin::Manager* manager = new ipc_standin::Manager;
  return manager;
}

#include "ipc_link.h"

#include <windows.h>

#include <mutex>

namespace {

std::mutex g_stop_lock;
std::function<void()>& StopCallable() {
  // Never freed: the library may run the stop function until the process ends.
  static auto* const callable = new std::function<void()>;
  return *callable;
}

void RunStopCallable() {
  std::function<void()> callable;
  {
    std::lock_guard<std::mutex> hold(g_stop_lock);
    callable = StopCallable();
  }
  if (callable) callable();
}

}  // namespace

IPCManager* GetIPCManagerInstance() {
  static IPCManager* const manager = [] {
    IPCManager* found = GetIPCManager();
    if (!found) MessageBoxW(nullptr, L"Load IPC Moudle Failed!!!", nullptr, MB_OK);
    return found;
  }();
  return manager;
}

void RegisterStopCallback(std::function<void()> callback) {
  {
    std::lock_guard<std::mutex> hold(g_stop_lock);
    StopCallable() = std::move(callback);
  }
  IPCManager* manager = GetIPCManagerInstance();
  if (!manager) return;
  if (IPCNode* node = manager->GetNode()) node->SetStopCallback(&RunStopCallable);
}

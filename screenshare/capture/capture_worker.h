// The capture thread: about ten times a second, one capture pass of the
// current source under the worker's lock, the scaled frame handed to the sink.
#pragma once

#include <windows.h>

#include <atomic>

#include "cap_share.h"
#include "lock_cs2.h"
#include "scoped_handle.h"

struct CaptureWorker {
  static constexpr DWORD kWaitIntervalMs = 100;
  enum Mode { kScreen = 1, kWindow = 2 };

  CaptureWorker() = default;
  ~CaptureWorker();
  CaptureWorker(const CaptureWorker&) = delete;
  CaptureWorker& operator=(const CaptureWorker&) = delete;

  // Starts the thread (idle until enabled) and sets up the screen source.
  void Start(HINSTANCE instance);
  // Ends the thread (a pass in progress finishes first) and the screen
  // source's windows. Safe to call twice.
  void Stop();

  static DWORD WINAPI ThreadProc(void* worker);
  // One pass: what the thread does after each wait.
  void RunPass();

  std::atomic<bool> running{true};
  std::atomic<bool> enabled{false};
  std::atomic<bool> paused{false};
  lumora::ScopedHandle thread;
  lumora::ScopedHandle stop_event;
  DWORD wait_interval = kWaitIntervalMs;
  int mode = kScreen;
  CLockCS2 lock;
  CapShare* current_source = nullptr;
  CapShare::INotify* sink = nullptr;
};

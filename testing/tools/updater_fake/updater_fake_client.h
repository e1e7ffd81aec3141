// Runs updater_fake.exe (beside the calling program) for a test and reads the
// results its window received.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "child_process.h"

class UpdaterFake {
 public:
  UpdaterFake();
  ~UpdaterFake();
  UpdaterFake(const UpdaterFake&) = delete;
  UpdaterFake& operator=(const UpdaterFake&) = delete;

  // Starts the fake and waits until its window exists.
  bool Start();
  // Closes the window and waits for the process; stops it when it lingers.
  void Stop();

  HWND window() const { return window_; }
  // Every result received so far, in order (1 success, 0 failure).
  std::vector<int> Results() const;
  // Waits until at least `count` results arrived.
  bool WaitForResults(size_t count, DWORD timeout_ms) const;

 private:
  std::wstring record_;
  lumora_test::ChildProcess process_;
  HWND window_ = nullptr;
};

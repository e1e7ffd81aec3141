// Overlapped, message-mode I/O on one pipe handle: whole messages in and out,
// each wait ended at once by Shutdown.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "scoped_handle.h"

namespace ipc_standin {

class PipeChannel {
 public:
  enum class Result { kDone, kStopped, kFailed };

  // Takes ownership of an overlapped pipe handle.
  explicit PipeChannel(HANDLE pipe);
  PipeChannel(const PipeChannel&) = delete;
  PipeChannel& operator=(const PipeChannel&) = delete;

  HANDLE handle() const { return pipe_.get(); }

  // Server side: waits for a client (kDone), or ends with kStopped/kFailed.
  Result Accept();
  // Reads one whole message; kFailed when the pipe broke. One reader at a time.
  Result Read(std::string* message);
  // Writes one message; safe from any thread.
  bool Write(const std::string& message);
  // Ends every wait, now and later.
  void Shutdown();
  bool Stopping() const;

 private:
  // Waits for an overlapped operation issued on the pipe; false when stopped
  // (the operation is then cancelled).
  bool Wait(OVERLAPPED* overlapped);

  lumora::ScopedHandle pipe_;
  lumora::ScopedHandle closing_;
  lumora::ScopedHandle read_event_;
  lumora::ScopedHandle write_event_;
  std::mutex write_lock_;
  std::vector<char> block_;
};

}  // namespace ipc_standin

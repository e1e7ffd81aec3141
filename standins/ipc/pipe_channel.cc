#include "pipe_channel.h"

namespace ipc_standin {
namespace {

constexpr size_t kBlockSize = 64 * 1024;

HANDLE NewEvent() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

}  // namespace

PipeChannel::PipeChannel(HANDLE pipe)
    : pipe_(pipe),
      closing_(NewEvent()),
      read_event_(NewEvent()),
      write_event_(NewEvent()),
      block_(kBlockSize) {}

void PipeChannel::Shutdown() { SetEvent(closing_.get()); }

bool PipeChannel::Stopping() const {
  return WaitForSingleObject(closing_.get(), 0) == WAIT_OBJECT_0;
}

bool PipeChannel::Wait(OVERLAPPED* overlapped) {
  HANDLE waits[] = {overlapped->hEvent, closing_.get()};
  if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) return true;
  CancelIoEx(pipe_.get(), overlapped);
  DWORD unused = 0;
  GetOverlappedResult(pipe_.get(), overlapped, &unused, TRUE);
  return false;
}

PipeChannel::Result PipeChannel::Accept() {
  OVERLAPPED overlapped = {};
  overlapped.hEvent = read_event_.get();
  ResetEvent(overlapped.hEvent);
  if (ConnectNamedPipe(pipe_.get(), &overlapped)) return Result::kDone;
  switch (GetLastError()) {
    case ERROR_PIPE_CONNECTED:
      return Result::kDone;
    case ERROR_IO_PENDING: {
      if (!Wait(&overlapped)) return Result::kStopped;
      DWORD unused = 0;
      return GetOverlappedResult(pipe_.get(), &overlapped, &unused, FALSE) ? Result::kDone
                                                                          : Result::kFailed;
    }
    default:
      return Result::kFailed;
  }
}

PipeChannel::Result PipeChannel::Read(std::string* message) {
  message->clear();
  for (;;) {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = read_event_.get();
    ResetEvent(overlapped.hEvent);
    BOOL done = ReadFile(pipe_.get(), block_.data(), static_cast<DWORD>(block_.size()), nullptr,
                         &overlapped);
    DWORD error = done ? ERROR_SUCCESS : GetLastError();
    if (error == ERROR_IO_PENDING && !Wait(&overlapped)) return Result::kStopped;
    DWORD got = 0;
    if (done || error == ERROR_IO_PENDING || error == ERROR_MORE_DATA) {
      done = GetOverlappedResult(pipe_.get(), &overlapped, &got, FALSE);
      error = done ? ERROR_SUCCESS : GetLastError();
    }
    message->append(block_.data(), got);
    if (done) return Result::kDone;
    if (error != ERROR_MORE_DATA) {
      return Stopping() ? Result::kStopped : Result::kFailed;
    }
  }
}

bool PipeChannel::Write(const std::string& message) {
  std::lock_guard<std::mutex> hold(write_lock_);
  OVERLAPPED overlapped = {};
  overlapped.hEvent = write_event_.get();
  ResetEvent(overlapped.hEvent);
  const DWORD size = static_cast<DWORD>(message.size());
  if (!WriteFile(pipe_.get(), message.data(), size, nullptr, &overlapped) &&
      (GetLastError() != ERROR_IO_PENDING || !Wait(&overlapped))) {
    return false;  // failed at once (broken pipe), or stopped
  }
  DWORD written = 0;
  return GetOverlappedResult(pipe_.get(), &overlapped, &written, FALSE) && written == size;
}

}  // namespace ipc_standin

// A worker-thread base: one Windows thread with a manual-reset stop event and
// a debugger name "<module>_<class>_<suffix>".
//
// Subclasses override OnThreadStart, Run and OnThreadEnd; owners call Start,
// SignalStop and Stop and serialise those calls themselves. Results: 0 done,
// 1 nothing to do, E_FAIL, E_ABORT.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "scoped_handle.h"

class CBaseThread {
 public:
  // Longest thread name, without the terminator.
  static constexpr int kMaxNameLength = 127;

  CBaseThread();
  virtual ~CBaseThread();
  CBaseThread(const CBaseThread&) = delete;
  CBaseThread& operator=(const CBaseThread&) = delete;

  // Starts the thread and returns once it runs; 1 when it runs already.
  virtual int Start(const char* suffix, void* param);
  // Signals the thread and waits for its end. 1 without a thread; E_ABORT
  // when called on the thread itself (it is signalled and ends on its own).
  virtual int Stop();
  // Raises the thread's priority and sets the stop event; 1 without a thread.
  virtual int SignalStop();
  virtual const wchar_t* GetName();
  virtual bool IsStopSignaled();

  bool IsRunning();
  // Posts a thread message; false when the thread does not run or the post
  // failed (the caller then keeps what lParam points to).
  bool PostToThread(UINT msg, WPARAM wParam, LPARAM lParam);

  // Builds the thread name for `suffix` (null: empty) into the name buffer.
  const char* MakeThreadName(const char* suffix);
  const char* thread_name() const { return name_.get(); }
  DWORD thread_id() const { return thread_id_; }
  HANDLE stop_event() const { return stop_event_.get(); }
  HANDLE thread_handle() const { return thread_.get(); }

  // Names thread `thread_id` for an attached debugger.
  static void SetThreadName(const char* name, DWORD thread_id);

 protected:
  virtual void OnThreadStart(void* param);
  virtual void OnThreadEnd(void* param);
  virtual int Run(void* param);

  static unsigned __stdcall ThreadProc(void* record);

 private:
  struct StartRecord {
    CBaseThread* thread;
    void* param;
    HANDLE started;
  };

  // Clears the handle of a thread that has ended, closing it when asked.
  void ForgetThread(bool close_handle);

  lumora::ScopedHandle thread_;
  lumora::ScopedHandle stop_event_;
  std::atomic<DWORD> thread_id_{0};
  std::unique_ptr<char[]> name_;
};

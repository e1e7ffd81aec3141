// A thread whose body is a Windows thread message loop; each message goes to
// OnThreadMessage on that thread, in posting order.
#pragma once

#include "base_thread.h"

// A synchronous call posted as the registered message kSyncMessageName with
// wParam pointing to this record: the thread handles `msg` as if posted, stores
// the result and sets `done`. The sender keeps the record alive until then.
struct SyncCallRecord {
  HANDLE done;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  int result;
  BOOL handled;
};

class CMessageThread : public CBaseThread {
 public:
  static constexpr const wchar_t* kSyncMessageName = L"CMessageThread_SYNC_MESSAGE_CALL";

  // Ignores `param`; returns only once the thread's message queue exists.
  // E_FAIL when the stop event is set before the thread is ready.
  int Start(const char* suffix, void* param) override;
  // Posts WM_QUIT, then signals like the base: messages posted before the
  // stop are still handled.
  int SignalStop() override;
  const wchar_t* GetName() override;

 protected:
  void OnThreadStart(void* param) override;
  int Run(void* param) override;
  // Called for every message but WM_QUIT; leave *handled FALSE to have the
  // message translated and dispatched.
  virtual int OnThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);

 private:
  UINT sync_message_ = 0;
};

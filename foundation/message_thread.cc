#include "message_thread.h"

#include "scoped_handle.h"

int CMessageThread::Start(const char* suffix, void* param) {
  if (IsRunning()) return 1;

  lumora::ScopedHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!ready) return E_FAIL;
  HANDLE ready_handle = ready.get();
  // The new thread sets the event through this pointer, so this frame stays
  // until the thread has used it (or ended).
  int result = CBaseThread::Start(suffix, &ready_handle);
  if (result != 0) return result;

  const HANDLE waits[] = {stop_event(), ready.get()};
  DWORD wait = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  if (wait == WAIT_OBJECT_0 + 1) return 0;

  // Stopped before it was ready: wait until the thread no longer needs the
  // ready event before releasing it.
  const HANDLE last[] = {ready.get(), thread_handle()};
  if (last[1]) WaitForMultipleObjects(2, last, FALSE, INFINITE);
  return E_FAIL;
}

int CMessageThread::SignalStop() {
  PostThreadMessageW(thread_id(), WM_QUIT, 0, 0);
  return CBaseThread::SignalStop();
}

const wchar_t* CMessageThread::GetName() { return L"MessageThread"; }

void CMessageThread::OnThreadStart(void* param) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);  // creates the queue
  HANDLE* ready = static_cast<HANDLE*>(param);
  if (ready && *ready) SetEvent(*ready);
  sync_message_ = RegisterWindowMessageW(kSyncMessageName);
}

int CMessageThread::Run(void* param) {
  MSG msg;
  for (;;) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) continue;
    if (got == 0) return 0;
    BOOL handled = FALSE;
    OnThreadMessage(msg.message, msg.wParam, msg.lParam, &handled);
    if (!handled) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

int CMessageThread::OnThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
  if (msg == sync_message_ && sync_message_ != 0 && wParam) {
    auto* call = reinterpret_cast<SyncCallRecord*>(wParam);
    call->result = OnThreadMessage(call->msg, call->wParam, call->lParam, &call->handled);
    SetEvent(call->done);
  }
  return 0;
}

// Running code on the helper's main thread: a message-only window on that
// thread runs the callables other threads post to it.
#pragma once

#include <windows.h>

#include <functional>

namespace Tools {

// A callable posted to the main thread; it runs once there and is then freed.
using MainThreadTask = std::function<void()>;

class MainThread {
 public:
  // Marks the calling thread as the main thread and creates its window.
  // Called once, on the main thread, before anything is posted.
  static void InitMainThreadType();

  // Hands `task` to the main thread's message loop. Only callables posted
  // here run: the window ignores an address it was not given by Post. False
  // (the task is dropped) when there is no window or the post failed.
  static bool Post(MainThreadTask task);

  static bool IsMainThread();
  static DWORD GetMainThreadId();
  // Null before InitMainThreadType or when the window could not be created.
  static HWND GetWindow();
  // The registered message "wm_InvokeToMainThread"; 0 when registration failed.
  static UINT GetInvokeMessage();
};

}  // namespace Tools

#include "main_thread.h"

#include <atomic>
#include <unordered_set>

#include "lock.h"

namespace Tools {

namespace {

const wchar_t kWindowClass[] = L"Lumora_MainThreadWindow";

const UINT g_invokeMessage = RegisterWindowMessageW(L"wm_InvokeToMainThread");
std::atomic<DWORD> g_mainThreadId{0};
std::atomic<HWND> g_mainWindow{nullptr};
thread_local bool t_isMainThread = false;

// The callables posted and not yet run. A wParam that is not among them
// (another process's post, a stale or forged address) is never called.
class PendingTasks {
 public:
  void Add(MainThreadTask* task) {
    CAutoLock hold(&lock_);
    tasks_.insert(task);
  }
  // True when `task` was pending; it is no longer.
  bool Take(MainThreadTask* task) {
    CAutoLock hold(&lock_);
    return tasks_.erase(task) != 0;
  }

 private:
  CLockCS lock_;
  std::unordered_set<MainThreadTask*> tasks_;
};

PendingTasks& Pending() {
  static PendingTasks pending;
  return pending;
}

// The message-only window; its object lives as long as the window.
class MainThreadWindow {
 public:
  static HWND Create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.lpfnWndProc = &MainThreadWindow::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
    auto* window = new MainThreadWindow;
    HWND hwnd = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, window);
    // Without a window WM_NCDESTROY never comes: the object is freed here.
    if (!hwnd) delete window;
    return hwnd;
  }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (msg == WM_NCDESTROY) {
      delete reinterpret_cast<MainThreadWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    } else if (msg == g_invokeMessage && g_invokeMessage != 0) {
      Invoke(reinterpret_cast<MainThreadTask*>(wParam));
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  static void Invoke(MainThreadTask* task) {
    if (!Pending().Take(task)) return;
    if (*task) (*task)();
    delete task;
  }
};

}  // namespace

void MainThread::InitMainThreadType() {
  t_isMainThread = true;
  g_mainThreadId = GetCurrentThreadId();
  g_mainWindow = MainThreadWindow::Create();
}

bool MainThread::Post(MainThreadTask task) {
  const HWND window = g_mainWindow;
  if (!window || g_invokeMessage == 0) return false;
  auto* posted = new MainThreadTask(std::move(task));
  Pending().Add(posted);
  if (PostMessageW(window, g_invokeMessage, reinterpret_cast<WPARAM>(posted), 0)) return true;
  Pending().Take(posted);
  delete posted;
  return false;
}

bool MainThread::IsMainThread() { return t_isMainThread; }
DWORD MainThread::GetMainThreadId() { return g_mainThreadId; }
HWND MainThread::GetWindow() { return g_mainWindow; }
UINT MainThread::GetInvokeMessage() { return g_invokeMessage; }

}  // namespace Tools

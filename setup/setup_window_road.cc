#include "setup_window_road.h"

#include "UIlib.h"
#include "install_worker.h"
#include "log.h"
#include "process_end.h"
#include "setup/main_frame.h"

namespace {

// How long the road's end waits for an installation still at work (its end
// report gathers fresh device facts after the window has been told).
constexpr DWORD kWorkerEndWaitMs = 5000;

}  // namespace

bool RunSetupWindow(HINSTANCE instance) {
  DuiLib::CPaintManagerUI::SetInstance(instance);
  // Outlives the message loop: its threads are waited for below.
  InstallWorker worker;
  // The window object deletes itself when its window is destroyed.
  auto* frame = new CMainFrame(worker);
  if (!frame->Create(nullptr, L"Lumora", WS_VISIBLE | WS_THICKFRAME, 0, 0, 0, 430, 430)) {
    LogW(3, L"setup window not created: %d", static_cast<int>(::GetLastError()));
    return false;
  }
  frame->CenterWindow();
  frame->ShowWindow(true, true);
  DuiLib::CPaintManagerUI::MessageLoop();

  // Static destructors must not run under a worker that still uses what they
  // destroy; past the bound the process ends without them.
  if (!worker.WaitForEnd(kWorkerEndWaitMs)) {
    LogW(3,
         L"install worker still running %d ms after the window closed: "
         L"ending without exit cleanup",
         static_cast<int>(kWorkerEndWaitMs));
    EndProcessNow(0);
  }
  return true;
}

#include "setup_window_road.h"

#include "UIlib.h"
#include "log.h"
#include "setup/main_frame.h"

bool RunSetupWindow(HINSTANCE instance) {
  DuiLib::CPaintManagerUI::SetInstance(instance);
  // The window object deletes itself when its window is destroyed.
  auto* frame = new CMainFrame;
  if (!frame->Create(nullptr, L"Lumora", WS_VISIBLE | WS_THICKFRAME, 0, 0, 0, 430, 430)) {
    LogW(3, L"setup window not created: %d", static_cast<int>(::GetLastError()));
    return false;
  }
  frame->CenterWindow();
  frame->ShowWindow(true, true);
  DuiLib::CPaintManagerUI::MessageLoop();
  return true;
}

#include "install_progress.h"

#include <atomic>

namespace {

std::atomic<HWND> g_progress_window{nullptr};

}  // namespace

void SetInstallProgressWindow(HWND window) { g_progress_window = window; }

HWND GetInstallProgressWindow() { return g_progress_window; }

void PostInstallProgress(int percent) {
  const HWND window = g_progress_window;
  if (window) ::PostMessageW(window, WM_INSTALL_PROGRESS, static_cast<WPARAM>(percent), 0);
}

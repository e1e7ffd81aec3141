#include "setup_test_build.h"

#include <string>
#include <vector>

#include "dll_search.h"
#include "png_file.h"
#include "qen_log_handle.h"
#include "setup_entry.h"

namespace {

UINT ScreenshotMessage() {
  static const UINT message = ::RegisterWindowMessageW(kScreenshotMessageName);
  return message;
}

// Reads the window's own painted pixels: other windows cannot come between.
bool SaveClientPng(HWND window, const std::wstring& path) {
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client;
  ::GetClientRect(window, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return false;
  HDC window_dc = ::GetDC(window);
  HDC mem = ::CreateCompatibleDC(window_dc);
  HBITMAP shot = ::CreateCompatibleBitmap(window_dc, width, height);
  HGDIOBJ old = ::SelectObject(mem, shot);
  ::BitBlt(mem, 0, 0, width, height, window_dc, 0, 0, SRCCOPY);
  ::SelectObject(mem, old);
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const bool read = ::GetDIBits(mem, shot, 0, height, pixels.data(), &info, DIB_RGB_COLORS) != 0;
  ::DeleteObject(shot);
  ::DeleteDC(mem);
  ::ReleaseDC(window, window_dc);
  if (!read) return false;

  return lumora_test::SavePixelsPng(width, height, pixels.data(), path);
}

// Sent, not posted: answered before the installation's queued progress.
LRESULT CALLBACK OnCallWindow(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && msg->message == ScreenshotMessage()) {
    wchar_t path[256] = {};
    const UINT n = ::GlobalGetAtomNameW(static_cast<ATOM>(msg->lParam), path, 256);
    ::GlobalDeleteAtom(static_cast<ATOM>(msg->lParam));
    if (n > 0) SaveClientPng(msg->hwnd, path);
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sends the reports to the port named by the environment variable
// LUMORA_REPORT_PORT on 127.0.0.1, when it is set, and answers the
// screenshot message on this (the UI) thread.
void ApplyTestBuildSettings() {
  ::SetWindowsHookExW(WH_CALLWNDPROC, OnCallWindow, nullptr, ::GetCurrentThreadId());

  char port[16] = {};
  const DWORD n = ::GetEnvironmentVariableA("LUMORA_REPORT_PORT", port, sizeof(port));
  if (n == 0 || n >= sizeof(port)) return;
  IQenLog* report = CQenLogHandle::GetInstance(true);
  report->SetField(100, "127.0.0.1");
  report->SetField(101, port);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  RestrictDllSearch();
  SetupRoad road;
  if (!StartSetup(instance, arguments, &road)) return 0;
  ApplyTestBuildSettings();
  RunSetupRoad(road, instance);
  return 0;
}

#include "window_shot.h"

#include <algorithm>

#include "png_file.h"

namespace lumora_test {

bool SaveWindowPng(HWND window, const std::wstring& path) {
  RECT rc;
  if (!IsWindow(window) || !GetWindowRect(window, &rc)) return false;
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const bool copied = BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY) != FALSE;
  SelectObject(memory, old);
  const bool saved = copied && SaveBitmapPng(bitmap, path);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return saved;
}

bool MaybeSaveScreenshot(HWND window, const std::wstring& name) {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"LUMORA_SCREENSHOT_DIR", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return true;
  std::wstring path = folder;
  if (path[0] == L'/') {
    path = L"Z:" + path;
    std::replace(path.begin(), path.end(), L'/', L'\\');
  }
  if (path.back() != L'\\') path += L'\\';
  return SaveWindowPng(window, path + name + L".png");
}

}  // namespace lumora_test

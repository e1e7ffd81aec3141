#include "preview_window.h"

#include "png_file.h"
#include "program_dir.h"
#include "test_frame.h"

namespace skin_preview {

using duilib_test::Pump;

bool UseSkinArchive(const wchar_t* type, int id) {
  std::string bytes = ResourceBytes(type, id);
  return !bytes.empty() &&
         DuiLib::CPaintManagerUI::SetResourceZip(&bytes[0], static_cast<unsigned>(bytes.size()));
}

std::string ResourceBytes(const wchar_t* type, int id) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), type);
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const char* data = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
  return data ? std::string(data, ::SizeofResource(module, found)) : std::string();
}

std::wstring OutputFolder(const wchar_t* name) {
  const std::wstring folder = lumora_test::BesideProgram(name) + L"\\";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

PreviewWindow::~PreviewWindow() { Destroy(); }

bool PreviewWindow::Open(const wchar_t* layout) {
  DuiLib::CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
  // Never shown: it is grabbed by painting, and it must not cover the
  // windows of other tests that grab the screen.
  if (!Create(nullptr, L"Lumora", WS_THICKFRAME, 0, 0, 0, 430, 430)) return false;
  if (!Rebuild(layout)) return false;
  Pump();
  return true;
}

bool PreviewWindow::Rebuild(const wchar_t* layout) {
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* root = builder.Create(layout, static_cast<UINT>(0), this, &pm_);
  if (!root || !pm_.AttachDialog(root)) return false;
  pm_.AddNotifier(this);
  return true;
}

void PreviewWindow::Destroy() {
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  Pump(10);
}

void PreviewWindow::ResizeBy(int dy) {
  RECT rc;
  ::GetWindowRect(m_hWnd, &rc);
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, rc.right - rc.left, rc.bottom - rc.top + dy,
                 SWP_NOMOVE | SWP_NOACTIVATE);
}

// Paints the tree into a bitmap as the kit paints the window, then lets the
// native children (the edit box) paint themselves over it: unlike a grab of
// the screen, other windows cannot come between.
PreviewWindow::Pixels PreviewWindow::Grab() {
  pm_.UpdateLayout();
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  Pixels out;
  out.width = client.right;
  out.height = client.bottom;
  out.rgb.resize(static_cast<size_t>(out.width) * out.height);
  HDC window_dc = ::GetDC(m_hWnd);
  HDC mem = ::CreateCompatibleDC(window_dc);
  HBITMAP shot = ::CreateCompatibleBitmap(window_dc, out.width, out.height);
  HGDIOBJ old = ::SelectObject(mem, shot);
  ::FillRect(mem, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  if (pm_.GetRoot()) pm_.GetRoot()->DoPaint(mem, client);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!(::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT rc;
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    int saved = ::SaveDC(mem);
    ::IntersectClipRect(mem, rc.left, rc.top, rc.right, rc.bottom);
    ::SetViewportOrgEx(mem, rc.left, rc.top, nullptr);
    ::SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(mem),
                   PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    ::RestoreDC(mem, saved);
  }
  ::SelectObject(mem, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = out.width;
  info.bmiHeader.biHeight = -out.height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ::GetDIBits(mem, shot, 0, out.height, out.rgb.data(), &info, DIB_RGB_COLORS);
  for (DWORD& p : out.rgb) p &= 0x00FFFFFF;
  ::DeleteObject(shot);
  ::DeleteDC(mem);
  ::ReleaseDC(m_hWnd, window_dc);
  return out;
}

bool PreviewWindow::SaveScreenshot(const std::wstring& path) {
  Pixels shot = Grab();
  if (shot.rgb.empty()) return false;
  return lumora_test::SavePixelsPng(shot.width, shot.height, shot.rgb.data(), path);
}

LRESULT PreviewWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      RemoveCaption();
      pm_.Init(m_hWnd);
      return 0;
    default:
      break;
  }
  return HandleSkinMessage(pm_, msg, wParam, lParam);
}

}  // namespace skin_preview

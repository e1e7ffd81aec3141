#include "ui_manager.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "ui_render.h"
#include "ui_resources.h"
#ifdef LUMORA_UI_TEST_SEAM
#include "ui_test_seam.h"
#endif

namespace DuiLib {
namespace {

HINSTANCE g_instance = nullptr;
HINSTANCE g_resource_dll = nullptr;

HFONT MakeFont(LPCTSTR face, int size, bool bold, bool underline, bool italic) {
  LOGFONTW lf{};
  lf.lfHeight = -size;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = underline;
  lf.lfItalic = italic;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = ANTIALIASED_QUALITY;
  lstrcpynW(lf.lfFaceName, face ? face : L"", LF_FACESIZE);
  return ::CreateFontIndirectW(&lf);
}

CControlUI* FindByName(CControlUI* node, const std::wstring& name) {
  if (!node) return nullptr;
  if (node->GetName().str() == name) return node;
  for (int i = 0; i < node->ChildCount(); ++i) {
    if (CControlUI* hit = FindByName(node->ChildAt(i), name)) return hit;
  }
  return nullptr;
}

}  // namespace

CPaintManagerUI::CPaintManagerUI() { SetDefaultFont(L"Microsoft YaHei", 12, false, false, false); }

CPaintManagerUI::~CPaintManagerUI() {
  CControlUI* root = root_;
  root_ = nullptr;
  delete root;
}

HINSTANCE CPaintManagerUI::GetInstance() { return g_instance; }
void CPaintManagerUI::SetInstance(HINSTANCE instance) { g_instance = instance; }
HINSTANCE CPaintManagerUI::GetResourceDll() { return g_resource_dll ? g_resource_dll : g_instance; }
void CPaintManagerUI::SetResourceDll(HINSTANCE instance) { g_resource_dll = instance; }

bool CPaintManagerUI::SetResourceZip(LPVOID data, unsigned int size) {
  return resources::SetZip(data, size);
}

void CPaintManagerUI::MessageLoop() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void CPaintManagerUI::Init(HWND window) {
  window_ = window;
  EnsureGdiplus();
}

bool CPaintManagerUI::AttachDialog(CControlUI* root) {
  if (!root) return false;
  if (root_ && root_ != root) {
    CControlUI* old = root_;
    root_ = nullptr;
    delete old;
  }
  hover_ = pushed_ = nullptr;
  root_ = root;
  root_->SetManager(this, nullptr);
  NeedUpdate();
  UpdateLayout();
  return true;
}

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
  if (!notifier || std::find(notifiers_.begin(), notifiers_.end(), notifier) != notifiers_.end())
    return false;
  notifiers_.push_back(notifier);
  return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
  auto it = std::find(notifiers_.begin(), notifiers_.end(), notifier);
  if (it == notifiers_.end()) return false;
  notifiers_.erase(it);
  return true;
}

void CPaintManagerUI::SendNotify(CControlUI* control, LPCTSTR type, WPARAM wParam,
                                 LPARAM lParam) {
  TNotifyUI msg;
  msg.sType = type;
  msg.pSender = control;
  msg.dwTimestamp = ::GetTickCount();
  ::GetCursorPos(&msg.ptMouse);
  if (window_) ::ScreenToClient(window_, &msg.ptMouse);
  msg.wParam = wParam;
  msg.lParam = lParam;
  // A notifier may remove itself while being told.
  auto targets = notifiers_;
  for (INotifyUI* n : targets) n->Notify(msg);
}

bool CPaintManagerUI::MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (!window_) return false;
#ifdef LUMORA_UI_TEST_SEAM
  if (msg == testseam::Message()) {
    result = testseam::Handle(*this, wParam, lParam);
    return true;
  }
#endif
  switch (msg) {
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_PAINT:
      Paint();
      result = 0;
      return true;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) {
        ApplyRoundCorner();
        NeedUpdate();
        UpdateLayout();
      }
      return false;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (min_info_.cx > 0) info->ptMinTrackSize.x = min_info_.cx;
      if (min_info_.cy > 0) info->ptMinTrackSize.y = min_info_.cy;
      if (max_info_.cx > 0) info->ptMaxTrackSize.x = max_info_.cx;
      if (max_info_.cy > 0) info->ptMaxTrackSize.y = max_info_.cy;
      result = 0;
      return true;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
      OnMouse(msg, wParam, lParam);
      result = 0;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (INativeHost* host = HostOf(reinterpret_cast<HWND>(lParam))) {
        result = reinterpret_cast<LRESULT>(host->NativeColors(reinterpret_cast<HDC>(wParam)));
        return true;
      }
      return false;
    case WM_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE) {
        if (INativeHost* host = HostOf(reinterpret_cast<HWND>(lParam))) {
          SendNotify(host->HostControl(), L"textchanged");
          result = 0;
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

CControlUI* CPaintManagerUI::FindControl(LPCTSTR name) const {
  if (!name || !*name) return nullptr;
  return FindByName(root_, name);
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) {
  UpdateLayout();
  return root_ ? root_->FindControlAt(pt) : nullptr;
}

void CPaintManagerUI::SetInitSize(int cx, int cy) {
  init_size_ = SIZE{cx, cy};
  if (window_ && cx > 0 && cy > 0) {
    ::SetWindowPos(window_, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
}

void CPaintManagerUI::SetRoundCorner(int cx, int cy) {
  round_corner_ = SIZE{cx, cy};
  ApplyRoundCorner();
}

void CPaintManagerUI::ApplyRoundCorner() {
  if (!window_ || round_corner_.cx <= 0 || round_corner_.cy <= 0) return;
  RECT rc;
  ::GetWindowRect(window_, &rc);
  HRGN region = ::CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1,
                                     round_corner_.cx, round_corner_.cy);
  // The window owns the region from here on.
  if (!::SetWindowRgn(window_, region, TRUE)) ::DeleteObject(region);
}

void CPaintManagerUI::SetWindowAttribute(LPCTSTR name_in, LPCTSTR value_in) {
  std::wstring name = name_in ? name_in : L"";
  std::wstring value = value_in ? value_in : L"";
  if (name == L"size") {
    SIZE s = ParseSize(value);
    SetInitSize(s.cx, s.cy);
  } else if (name == L"mininfo") {
    SIZE s = ParseSize(value);
    SetMinInfo(s.cx, s.cy);
  } else if (name == L"maxinfo") {
    SIZE s = ParseSize(value);
    SetMaxInfo(s.cx, s.cy);
  } else if (name == L"caption") {
    caption_ = ParseRect(value);
  } else if (name == L"roundcorner") {
    SIZE s = ParseSize(value);
    SetRoundCorner(s.cx, s.cy);
  } else if (name == L"bktrans") {
    bk_trans_ = ParseBool(value);
  } else if (name == L"bkcolor") {
    window_bkcolor_ = ParseColor(value);
  }
}

int CPaintManagerUI::AddFont(int id, LPCTSTR face, int size, bool bold, bool underline,
                             bool italic) {
  size_t index = id >= 0 ? static_cast<size_t>(id) : fonts_.size();
  if (index >= fonts_.size()) fonts_.resize(index + 1);
  fonts_[index].reset(MakeFont(face, size, bold, underline, italic));
  return static_cast<int>(index);
}

void CPaintManagerUI::SetDefaultFont(LPCTSTR face, int size, bool bold, bool underline,
                                     bool italic) {
  default_font_.reset(MakeFont(face, size, bold, underline, italic));
}

HFONT CPaintManagerUI::GetFont(int index) const {
  if (index >= 0 && static_cast<size_t>(index) < fonts_.size() && fonts_[index])
    return static_cast<HFONT>(fonts_[index].get());
  return static_cast<HFONT>(default_font_.get());
}

void CPaintManagerUI::NeedUpdate() {
  layout_needed_ = true;
  if (window_) ::InvalidateRect(window_, nullptr, FALSE);
}

void CPaintManagerUI::Invalidate(const RECT& rc) {
  if (window_) ::InvalidateRect(window_, &rc, FALSE);
}

void CPaintManagerUI::UpdateLayout() {
  if (!layout_needed_ || !root_ || !window_) return;
  layout_needed_ = false;
  RECT client;
  ::GetClientRect(window_, &client);
  root_->SetPos(client);
  for (INativeHost* host : natives_) host->SyncNative();
}

void CPaintManagerUI::AddNativeHost(INativeHost* host) {
  if (std::find(natives_.begin(), natives_.end(), host) == natives_.end())
    natives_.push_back(host);
}

void CPaintManagerUI::RemoveNativeHost(INativeHost* host) {
  natives_.erase(std::remove(natives_.begin(), natives_.end(), host), natives_.end());
}

INativeHost* CPaintManagerUI::HostOf(HWND child) const {
  for (INativeHost* host : natives_) {
    if (host->NativeWindow() == child) return host;
  }
  return nullptr;
}

void CPaintManagerUI::ForgetControl(CControlUI* control) {
  if (hover_ == control) hover_ = nullptr;
  if (pushed_ == control) pushed_ = nullptr;
  if (root_ == control) root_ = nullptr;
}

void CPaintManagerUI::Paint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(window_, &ps);
  UpdateLayout();
  RECT client;
  ::GetClientRect(window_, &client);
  int cx = client.right - client.left;
  int cy = client.bottom - client.top;
  if (cx > 0 && cy > 0) {
    HDC mem = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, cx, cy);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    // No compositor under the test X server: the window is painted opaque.
    FillColor(mem, ps.rcPaint, window_bkcolor_ ? window_bkcolor_ : 0xFFFFFFFF);
    if (root_) root_->DoPaint(mem, ps.rcPaint);
    ::BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, mem, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
  }
  ::EndPaint(window_, &ps);
}

void CPaintManagerUI::SetHover(CControlUI* control, POINT pt) {
  if (control == hover_) return;
  TEventUI event;
  event.ptMouse = pt;
  if (hover_) {
    event.Type = UIEVENT_MOUSELEAVE;
    event.pSender = hover_;
    hover_->DoEvent(event);
  }
  hover_ = control;
  if (hover_) {
    event.Type = UIEVENT_MOUSEENTER;
    event.pSender = hover_;
    hover_->DoEvent(event);
  }
}

void CPaintManagerUI::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
  UpdateLayout();
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  TEventUI event;
  event.ptMouse = pt;
  event.wParam = wParam;
  event.lParam = lParam;
  switch (msg) {
    case WM_MOUSEMOVE: {
      if (!tracking_mouse_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        tracking_mouse_ = ::TrackMouseEvent(&track) != FALSE;
      }
      if (!pushed_) SetHover(FindControl(pt), pt);
      if (CControlUI* target = pushed_ ? pushed_ : hover_) {
        event.Type = UIEVENT_MOUSEMOVE;
        event.pSender = target;
        target->DoEvent(event);
      }
      break;
    }
    case WM_MOUSELEAVE:
      tracking_mouse_ = false;
      if (!pushed_) SetHover(nullptr, pt);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (CControlUI* hit = FindControl(pt)) {
        pushed_ = hit;
        ::SetCapture(window_);
        event.Type = UIEVENT_BUTTONDOWN;
        event.pSender = hit;
        hit->DoEvent(event);
      }
      break;
    case WM_LBUTTONUP: {
      CControlUI* target = pushed_;
      pushed_ = nullptr;
      if (::GetCapture() == window_) ::ReleaseCapture();
      if (!target) break;
      HWND window = window_;
      event.Type = UIEVENT_BUTTONUP;
      event.pSender = target;
      target->DoEvent(event);
      // A click handler may have destroyed the window and this manager.
      if (!::IsWindow(window)) return;
      SetHover(FindControl(pt), pt);
      break;
    }
    case WM_MOUSEWHEEL: {
      ::ScreenToClient(window_, &pt);
      event.ptMouse = pt;
      if (CControlUI* hit = FindControl(pt)) {
        event.Type = UIEVENT_SCROLLWHEEL;
        event.pSender = hit;
        hit->DoEvent(event);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace DuiLib

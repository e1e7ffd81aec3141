#include "test_frame.h"

#include <cwchar>

namespace duilib_test {

bool LoadTestSkinZip() {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(133), L"SkinZip");
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  void* data = loaded ? ::LockResource(loaded) : nullptr;
  return data && DuiLib::CPaintManagerUI::SetResourceZip(data, ::SizeofResource(module, found));
}

void Pump(DWORD ms) {
  DWORD start = ::GetTickCount();
  do {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::Sleep(5);
  } while (::GetTickCount() - start < ms);
}

bool TestFrame::Open(const wchar_t* skin) {
  skin_ = skin;
  DuiLib::CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
  if (!LoadTestSkinZip()) return false;
  if (!Create(nullptr, L"DuiLibTest", WS_VISIBLE | WS_THICKFRAME, 0, 0, 0, 430, 430)) return false;
  CenterWindow();
  ShowWindow(true, true);
  Pump();
  return pm_.GetRoot() != nullptr;
}

void TestFrame::Destroy() {
  if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  Pump(10);
}

POINT TestFrame::Center(const wchar_t* name) {
  pm_.UpdateLayout();
  RECT rc = Find(name)->GetPos();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

void TestFrame::ClickAt(POINT pt) {
  LPARAM at = MAKELPARAM(pt.x, pt.y);
  ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, at);
  ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, at);
}

void TestFrame::Notify(DuiLib::TNotifyUI& msg) {
  events.push_back(msg.sType.str() + L":" + msg.pSender->GetName().str());
  auto* option = static_cast<DuiLib::COptionUI*>(msg.pSender->GetInterface(L"Option"));
  selected_at_event.push_back(option ? option->IsSelected() : -1);
}

DuiLib::CControlUI* TestFrame::CreateControl(LPCTSTR pstrClass) {
  return std::wcscmp(pstrClass, L"Custom") == 0 ? new DuiLib::CLabelUI : nullptr;
}

LRESULT TestFrame::OnNcHitTest(LPARAM lParam) {
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ::ScreenToClient(m_hWnd, &pt);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const RECT& caption = pm_.GetCaptionRect();
  if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
      pt.y >= caption.top && pt.y < caption.bottom) {
    DuiLib::CControlUI* hit = pm_.FindControl(pt);
    if (hit && std::wcscmp(hit->GetClass(), L"ButtonUI") != 0 &&
        std::wcscmp(hit->GetClass(), L"OptionUI") != 0 &&
        std::wcscmp(hit->GetClass(), L"TextUI") != 0) {
      return HTCAPTION;
    }
  }
  return HTCLIENT;
}

LRESULT TestFrame::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
      ::SetWindowLongW(m_hWnd, GWL_STYLE, (style & ~WS_CAPTION) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
      pm_.Init(m_hWnd);
      DuiLib::CDialogBuilder builder;
      DuiLib::CControlUI* root = builder.Create(skin_.c_str(), static_cast<UINT>(0), this, &pm_);
      pm_.AttachDialog(root);
      pm_.AddNotifier(this);
      return 0;
    }
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case WM_NCLBUTTONDBLCLK:
      return 0;
    case WM_NCHITTEST:
      return OnNcHitTest(lParam);
    case WM_NCACTIVATE:
      return wParam == 0 ? TRUE : FALSE;
    default:
      break;
  }
  LRESULT result = 0;
  if (pm_.MessageHandler(msg, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(msg, wParam, lParam);
}

}  // namespace duilib_test

#include "test_frame.h"

#include <cwchar>

#include "resource_ids.h"

namespace duilib_test {

bool LoadTestSkinZip() {
  return lumora::SkinnedWindow::LoadSkinZip(::GetModuleHandleW(nullptr), IDR_SETUP_SKIN_ZIP, L"SkinZip");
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

LRESULT TestFrame::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      RemoveCaption();
      pm_.Init(m_hWnd);
      DuiLib::CDialogBuilder builder;
      DuiLib::CControlUI* root = builder.Create(skin_.c_str(), static_cast<UINT>(0), this, &pm_);
      pm_.AttachDialog(root);
      pm_.AddNotifier(this);
      return 0;
    }
    default:
      break;
  }
  return HandleSkinMessage(pm_, msg, wParam, lParam);
}

}  // namespace duilib_test

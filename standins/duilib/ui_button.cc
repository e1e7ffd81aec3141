#include "ui_button.h"

#include <cwchar>

#include "ui_manager.h"

namespace DuiLib {

CButtonUI::CButtonUI() { text_style_ = DT_CENTER | DT_VCENTER | DT_SINGLELINE; }

LPCTSTR CButtonUI::GetClass() const { return L"ButtonUI"; }

LPVOID CButtonUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"Button") == 0) return this;
  return CLabelUI::GetInterface(name);
}

bool CButtonUI::Activate() {
  if (!IsEnabled() || !IsShown()) return false;
  if (manager_) manager_->SendNotify(this, L"click");
  return true;
}

void CButtonUI::SetEnabled(bool enabled) {
  if (!enabled) hot_ = pushed_ = false;
  CLabelUI::SetEnabled(enabled);
}

void CButtonUI::DoEvent(TEventUI& event) {
  if (!IsEnabled()) return;
  switch (event.Type) {
    case UIEVENT_MOUSEENTER:
      hot_ = true;
      Invalidate();
      break;
    case UIEVENT_MOUSELEAVE:
      hot_ = false;
      Invalidate();
      break;
    case UIEVENT_BUTTONDOWN:
      pushed_ = true;
      Invalidate();
      break;
    case UIEVENT_MOUSEMOVE:
      if (pushed_) {
        bool inside = ::PtInRect(&rect_, event.ptMouse) != FALSE;
        if (inside != hot_) {
          hot_ = inside;
          Invalidate();
        }
      }
      break;
    case UIEVENT_BUTTONUP: {
      bool was_pushed = pushed_;
      pushed_ = false;
      Invalidate();
      if (was_pushed && ::PtInRect(&rect_, event.ptMouse)) Activate();
      break;
    }
    default:
      break;
  }
}

void CButtonUI::SetAttribute(LPCTSTR name, LPCTSTR value_in) {
  std::wstring n = name ? name : L"";
  std::wstring value = value_in ? value_in : L"";
  if (n == L"normalimage") normal_image_ = value;
  else if (n == L"hotimage") hot_image_ = value;
  else if (n == L"pushedimage") pushed_image_ = value;
  else if (n == L"disabledimage") disabled_image_ = value;
  else CLabelUI::SetAttribute(name, value_in);
}

void CButtonUI::PaintStatusImage(HDC dc) {
  if (!IsEnabled() && DrawImage(dc, disabled_image_)) return;
  if (pushed_ && hot_ && DrawImage(dc, pushed_image_)) return;
  if (hot_ && DrawImage(dc, hot_image_)) return;
  DrawImage(dc, normal_image_);
}

}  // namespace DuiLib

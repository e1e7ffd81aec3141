#include "ui_option.h"

#include <cwchar>

#include "ui_manager.h"

namespace DuiLib {

LPCTSTR COptionUI::GetClass() const { return L"OptionUI"; }

LPVOID COptionUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"Option") == 0) return this;
  return CButtonUI::GetInterface(name);
}

void COptionUI::Selected(bool selected, bool notify) {
  if (selected_ == selected) return;
  selected_ = selected;
  if (selected_ && !group_.empty() && manager_) ClearGroup(manager_->GetRoot(), notify);
  if (notify && manager_) manager_->SendNotify(this, L"selectchanged");
  Invalidate();
}

void COptionUI::ClearGroup(CControlUI* node, bool notify) {
  if (!node) return;
  if (node != this) {
    if (auto* other = static_cast<COptionUI*>(node->GetInterface(L"Option"))) {
      if (other->group_ == group_) other->Selected(false, notify);
    }
  }
  for (int i = 0; i < node->ChildCount(); ++i) ClearGroup(node->ChildAt(i), notify);
}

bool COptionUI::Activate() {
  if (!CButtonUI::Activate()) return false;
  Selected(group_.empty() ? !selected_ : true);
  return true;
}

void COptionUI::SetAttribute(LPCTSTR name, LPCTSTR value) {
  std::wstring n = name ? name : L"";
  std::wstring v = value ? value : L"";
  if (n == L"selected") Selected(ParseBool(v), false);
  else if (n == L"group") group_ = v;
  else if (n == L"selectedimage") selected_image_ = v;
  else CButtonUI::SetAttribute(name, value);
}

void COptionUI::PaintStatusImage(HDC dc) {
  if (selected_ && IsEnabled() && DrawImage(dc, selected_image_)) return;
  CButtonUI::PaintStatusImage(dc);
}

}  // namespace DuiLib

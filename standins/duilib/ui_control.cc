#include "ui_control.h"

#include <cwchar>

#include "ui_manager.h"
#include "ui_render.h"

namespace DuiLib {

CControlUI::CControlUI() = default;

CControlUI::~CControlUI() {
  if (manager_) manager_->ForgetControl(this);
}

LPCTSTR CControlUI::GetClass() const { return L"ControlUI"; }

LPVOID CControlUI::GetInterface(LPCTSTR name) {
  return name && std::wcscmp(name, L"Control") == 0 ? this : nullptr;
}

void CControlUI::SetText(LPCTSTR text) {
  std::wstring value = text ? text : L"";
  if (value == text_) return;
  text_ = std::move(value);
  Invalidate();
}

void CControlUI::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  NeedParentUpdate();
  OnShownChanged();
}

bool CControlUI::IsShown() const {
  for (const CControlUI* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void CControlUI::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
}

void CControlUI::SetPos(RECT rc) {
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  rect_ = rc;
}

void CControlUI::SetFloat(bool value) {
  float_ = value;
  NeedParentUpdate();
}

void CControlUI::SetFixedWidth(int cx) {
  fixed_width_ = cx < 0 ? 0 : cx;
  NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int cy) {
  fixed_height_ = cy < 0 ? 0 : cy;
  NeedParentUpdate();
}

void CControlUI::SetPadding(RECT rc) {
  padding_ = rc;
  NeedParentUpdate();
}

void CControlUI::SetAttribute(LPCTSTR name_in, LPCTSTR value_in) {
  std::wstring name = name_in ? name_in : L"";
  std::wstring value = value_in ? value_in : L"";
  if (name == L"name") {
    name_ = value;
  } else if (name == L"text") {
    SetText(value.c_str());
  } else if (name == L"tooltip") {
    tooltip_ = value;
  } else if (name == L"pos") {
    // Non-float controls take only the size from "pos".
    RECT rc = ParseRect(value);
    fixed_pos_ = rc;
    fixed_width_ = rc.right - rc.left > 0 ? rc.right - rc.left : 0;
    fixed_height_ = rc.bottom - rc.top > 0 ? rc.bottom - rc.top : 0;
  } else if (name == L"float") {
    float_ = ParseBool(value);
  } else if (name == L"width") {
    SetFixedWidth(ParseInt(value));
  } else if (name == L"height") {
    SetFixedHeight(ParseInt(value));
  } else if (name == L"padding") {
    padding_ = ParseRect(value);
  } else if (name == L"visible") {
    SetVisible(ParseBool(value));
  } else if (name == L"enabled") {
    SetEnabled(ParseBool(value));
  } else if (name == L"bkcolor") {
    bkcolor_ = ParseColor(value);
  } else if (name == L"bkimage") {
    bkimage_ = value;
  } else if (name == L"textcolor") {
    textcolor_ = ParseColor(value);
  } else if (name == L"disabledtextcolor") {
    disabledtextcolor_ = ParseColor(value);
  } else if (name == L"bordercolor") {
    bordercolor_ = ParseColor(value);
  } else if (name == L"bordersize") {
    bordersize_ = ParseInt(value);
  } else if (name == L"font") {
    font_ = ParseInt(value);
  }
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
  manager_ = manager;
  parent_ = parent;
}

void CControlUI::NeedUpdate() {
  if (manager_) manager_->NeedUpdate();
}

void CControlUI::NeedParentUpdate() { NeedUpdate(); }

void CControlUI::Invalidate() {
  if (manager_) manager_->Invalidate(rect_);
}

CControlUI* CControlUI::FindControlAt(POINT pt) {
  return visible_ && ::PtInRect(&rect_, pt) ? this : nullptr;
}

void CControlUI::DoPaint(HDC dc, const RECT& paint) {
  RECT clip;
  if (!::IntersectRect(&clip, &paint, &rect_)) return;
  PaintBkColor(dc);
  PaintBkImage(dc);
  PaintStatusImage(dc);
  PaintText(dc);
  PaintBorder(dc);
}

void CControlUI::PaintBkColor(HDC dc) { FillColor(dc, rect_, bkcolor_); }

void CControlUI::PaintBkImage(HDC dc) {
  if (!bkimage_.empty()) DrawImage(dc, bkimage_);
}

void CControlUI::PaintBorder(HDC dc) { FrameColor(dc, rect_, bordercolor_, bordersize_); }

bool CControlUI::DrawImage(HDC dc, const std::wstring& ref, const RECT* area) {
  if (ref.empty()) return false;
  return DrawImageSpec(dc, area ? *area : rect_, ParseImageSpec(ref));
}

HFONT CControlUI::Font() const {
  return manager_ ? manager_->GetFont(font_)
                  : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

DWORD CControlUI::CurrentTextColor() const {
  return IsEnabled() ? textcolor_ : disabledtextcolor_;
}

}  // namespace DuiLib

#include "ui_container.h"

#include <algorithm>
#include <cwchar>

#include "ui_manager.h"

namespace DuiLib {
namespace {

// Lays the flowing children out along one axis: fixed sizes first, the rest
// of the length shared evenly by the children without one.
void LayoutLine(const std::vector<CControlUI*>& items, const RECT& content, int gap,
                bool vertical) {
  std::vector<CControlUI*> flow;
  for (CControlUI* c : items) {
    if (c->IsVisible() && !c->IsFloat()) flow.push_back(c);
  }
  if (flow.empty()) return;
  auto main_fixed = [vertical](CControlUI* c) {
    return vertical ? c->GetFixedHeight() : c->GetFixedWidth();
  };
  auto main_pad = [vertical](CControlUI* c) {
    RECT p = c->GetPadding();
    return vertical ? p.top + p.bottom : p.left + p.right;
  };
  long length = vertical ? content.bottom - content.top : content.right - content.left;
  long used = gap * static_cast<long>(flow.size() - 1);
  int autos = 0;
  for (CControlUI* c : flow) {
    used += main_pad(c) + main_fixed(c);
    if (main_fixed(c) == 0) ++autos;
  }
  long spare = std::max(0L, length - used);
  long share = autos ? spare / autos : 0;
  long remainder = autos ? spare - share * autos : 0;

  long at = vertical ? content.top : content.left;
  int seen_autos = 0;
  for (CControlUI* c : flow) {
    RECT pad = c->GetPadding();
    long size = main_fixed(c);
    if (size == 0) size = share + (++seen_autos == autos ? remainder : 0);
    RECT rc;
    if (vertical) {
      long width = c->GetFixedWidth() ? c->GetFixedWidth()
                                      : content.right - content.left - pad.left - pad.right;
      at += pad.top;
      rc = RECT{content.left + pad.left, at, content.left + pad.left + width, at + size};
      at += size + pad.bottom + gap;
    } else {
      long height = c->GetFixedHeight() ? c->GetFixedHeight()
                                        : content.bottom - content.top - pad.top - pad.bottom;
      at += pad.left;
      rc = RECT{at, content.top + pad.top, at + size, content.top + pad.top + height};
      at += size + pad.right + gap;
    }
    c->SetPos(rc);
  }
}

}  // namespace

CContainerUI::~CContainerUI() {
  for (CControlUI* c : items_) delete c;
}

LPCTSTR CContainerUI::GetClass() const { return L"ContainerUI"; }

LPVOID CContainerUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"Container") == 0) return this;
  return CControlUI::GetInterface(name);
}

bool CContainerUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool CContainerUI::AddAt(CControlUI* control, int index) {
  if (!control || index < 0 || index > GetCount()) return false;
  items_.insert(items_.begin() + index, control);
  if (manager_) control->SetManager(manager_, this);
  NeedUpdate();
  return true;
}

bool CContainerUI::Remove(CControlUI* control) {
  auto it = std::find(items_.begin(), items_.end(), control);
  if (it == items_.end()) return false;
  items_.erase(it);
  delete control;
  NeedUpdate();
  return true;
}

void CContainerUI::RemoveAll() {
  for (CControlUI* c : items_) delete c;
  items_.clear();
  NeedUpdate();
}

CControlUI* CContainerUI::GetItemAt(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
  auto it = std::find(items_.begin(), items_.end(), control);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void CContainerUI::SetInset(RECT rc) {
  inset_ = rc;
  NeedUpdate();
}

void CContainerUI::SetChildPadding(int padding) {
  child_padding_ = padding;
  NeedUpdate();
}

RECT CContainerUI::ContentRect() const {
  return RECT{rect_.left + inset_.left, rect_.top + inset_.top, rect_.right - inset_.right,
              rect_.bottom - inset_.bottom};
}

void CContainerUI::PlaceFloat(CControlUI* child, const RECT& content) const {
  RECT pos = child->GetFixedXY();
  child->SetPos(RECT{content.left + pos.left, content.top + pos.top, content.left + pos.right,
                     content.top + pos.bottom});
}

void CContainerUI::SetPos(RECT rc) {
  CControlUI::SetPos(rc);
  RECT content = ContentRect();
  for (CControlUI* c : items_) {
    if (!c->IsVisible()) continue;
    if (c->IsFloat()) {
      PlaceFloat(c, content);
      continue;
    }
    RECT pad = c->GetPadding();
    RECT area{content.left + pad.left, content.top + pad.top, content.right - pad.right,
              content.bottom - pad.bottom};
    if (c->GetFixedWidth()) area.right = area.left + c->GetFixedWidth();
    if (c->GetFixedHeight()) area.bottom = area.top + c->GetFixedHeight();
    c->SetPos(area);
  }
}

void CContainerUI::SetAttribute(LPCTSTR name, LPCTSTR value) {
  std::wstring n = name ? name : L"";
  if (n == L"inset") {
    inset_ = ParseRect(value ? value : L"");
  } else if (n == L"childpadding") {
    child_padding_ = ParseInt(value ? value : L"");
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
  CControlUI::SetManager(manager, parent);
  for (CControlUI* c : items_) c->SetManager(manager, this);
}

CControlUI* CContainerUI::FindControlAt(POINT pt) {
  if (!visible_ || !::PtInRect(&rect_, pt)) return nullptr;
  // Later children are painted over earlier ones.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (CControlUI* hit = (*it)->FindControlAt(pt)) return hit;
  }
  return this;
}

void CContainerUI::DoPaint(HDC dc, const RECT& paint) {
  RECT clip;
  if (!::IntersectRect(&clip, &paint, &rect_)) return;
  CControlUI::DoPaint(dc, paint);
  int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, rect_.left, rect_.top, rect_.right, rect_.bottom);
  for (CControlUI* c : items_) {
    if (c->IsVisible()) c->DoPaint(dc, clip);
  }
  ::RestoreDC(dc, saved);
}

void CContainerUI::OnShownChanged() {
  for (CControlUI* c : items_) c->OnShownChanged();
}

void CContainerUI::SetPosAlong(RECT rc, bool vertical) {
  CControlUI::SetPos(rc);
  RECT content = ContentRect();
  for (CControlUI* c : items_) {
    if (c->IsVisible() && c->IsFloat()) PlaceFloat(c, content);
  }
  LayoutLine(items_, content, child_padding_, vertical);
}

LPCTSTR CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"VerticalLayout") == 0) return this;
  return CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rc) { SetPosAlong(rc, true); }

LPCTSTR CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"HorizontalLayout") == 0) return this;
  return CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rc) { SetPosAlong(rc, false); }

}  // namespace DuiLib

// Containers: a plain container stacks its children over its whole area;
// the vertical and horizontal layouts place them one after the other.
#pragma once

#include <vector>

#include "ui_control.h"

namespace DuiLib {

class CContainerUI : public CControlUI {
 public:
  ~CContainerUI() override;

  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;

  // The container owns its children.
  bool Add(CControlUI* control);
  bool AddAt(CControlUI* control, int index);
  bool Remove(CControlUI* control);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(items_.size()); }
  CControlUI* GetItemAt(int index) const;
  int GetItemIndex(CControlUI* control) const;

  RECT GetInset() const { return inset_; }
  void SetInset(RECT rc);
  int GetChildPadding() const { return child_padding_; }
  void SetChildPadding(int padding);

  void SetPos(RECT rc) override;
  void SetAttribute(LPCTSTR name, LPCTSTR value) override;
  void SetManager(CPaintManagerUI* manager, CControlUI* parent) override;
  int ChildCount() const override { return GetCount(); }
  CControlUI* ChildAt(int index) const override { return GetItemAt(index); }
  CControlUI* FindControlAt(POINT pt) override;
  void DoPaint(HDC dc, const RECT& paint) override;
  void OnShownChanged() override;

 protected:
  // The area inside the inset.
  RECT ContentRect() const;
  // Float children sit at their "pos" relative to the content's corner.
  void PlaceFloat(CControlUI* child, const RECT& content) const;
  // The layouts: children one after the other, down or across.
  void SetPosAlong(RECT rc, bool vertical);

  std::vector<CControlUI*> items_;
  RECT inset_{};
  int child_padding_ = 0;
};

class CVerticalLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;
  void SetPos(RECT rc) override;
};

class CHorizontalLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;
  void SetPos(RECT rc) override;
};

}  // namespace DuiLib

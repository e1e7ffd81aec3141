// A two-state button. A click sends "click" and then toggles the option;
// Selected(x, notify) sends "selectchanged" when the state changes.
#pragma once

#include <string>

#include "ui_button.h"

namespace DuiLib {

class COptionUI : public CButtonUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;

  bool IsSelected() const { return selected_; }
  virtual void Selected(bool selected, bool notify = true);
  // Options of one group exclude each other; a click selects, never clears.
  LPCTSTR GetGroup() const { return group_.c_str(); }
  void SetGroup(LPCTSTR group) { group_ = group ? group : L""; }
  LPCTSTR GetSelectedImage() const { return selected_image_.c_str(); }
  void SetSelectedImage(LPCTSTR image) { SetLook(&selected_image_, image); }

  bool Activate() override;
  void SetAttribute(LPCTSTR name, LPCTSTR value) override;
  int GetSelectedState() const override { return selected_ ? 1 : 0; }

 protected:
  void PaintStatusImage(HDC dc) override;

 private:
  void ClearGroup(CControlUI* node, bool notify);

  bool selected_ = false;
  std::wstring group_;
  std::wstring selected_image_;
};

}  // namespace DuiLib

// A button with state images; a click sends "click".
#pragma once

#include <string>

#include "ui_label.h"

namespace DuiLib {

class CButtonUI : public CLabelUI {
 public:
  CButtonUI();
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;

  LPCTSTR GetNormalImage() const { return normal_image_.c_str(); }
  void SetNormalImage(LPCTSTR image) { SetLook(&normal_image_, image); }
  LPCTSTR GetHotImage() const { return hot_image_.c_str(); }
  void SetHotImage(LPCTSTR image) { SetLook(&hot_image_, image); }
  LPCTSTR GetPushedImage() const { return pushed_image_.c_str(); }
  void SetPushedImage(LPCTSTR image) { SetLook(&pushed_image_, image); }
  LPCTSTR GetDisabledImage() const { return disabled_image_.c_str(); }
  void SetDisabledImage(LPCTSTR image) { SetLook(&disabled_image_, image); }

  bool IsHot() const { return hot_; }
  bool IsPushed() const { return pushed_; }

  bool Activate() override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR name, LPCTSTR value) override;
  void SetEnabled(bool enabled = true) override;

 protected:
  void PaintStatusImage(HDC dc) override;

  std::wstring normal_image_;
  std::wstring hot_image_;
  std::wstring pushed_image_;
  std::wstring disabled_image_;
  bool hot_ = false;
  bool pushed_ = false;
};

}  // namespace DuiLib

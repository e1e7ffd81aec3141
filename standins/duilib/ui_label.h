// Text controls: a label (one line by default) and a text (wrapped).
#pragma once

#include "ui_control.h"

namespace DuiLib {

class CLabelUI : public CControlUI {
 public:
  CLabelUI();
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;

  UINT GetTextStyle() const { return text_style_; }
  void SetTextStyle(UINT style);
  RECT GetTextPadding() const { return text_padding_; }
  void SetTextPadding(RECT rc);

  void SetAttribute(LPCTSTR name, LPCTSTR value) override;

 protected:
  void PaintText(HDC dc) override;
  RECT TextRect() const;

  UINT text_style_;
  RECT text_padding_{};
};

class CTextUI : public CLabelUI {
 public:
  CTextUI();
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;
};

}  // namespace DuiLib

// A multi-line text view drawn by the kit: word-wrapped text with an
// optional vertical scroll bar (wheel, thumb drag, page clicks). The user
// cannot type into it; scrolling works even when it is disabled.
#pragma once

#include "ui_control.h"

namespace DuiLib {

class CRichEditUI : public CControlUI {
 public:
  CRichEditUI();
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;

  void SetText(LPCTSTR text) override;
  bool IsReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only = true) { read_only_ = read_only; }
  bool IsMultiLine() const { return multiline_; }
  void SetMultiLine(bool multiline);
  bool HasVScrollBar() const { return vscrollbar_; }
  void EnableVScrollBar(bool enable = true);
  RECT GetTextPadding() const { return text_padding_; }
  void SetTextPadding(RECT rc);

  // Vertical scrolling in pixels (cx stays 0).
  SIZE GetScrollPos();
  SIZE GetScrollRange();
  void SetScrollPos(SIZE pos);
  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();
  void HomeUp();
  void EndDown();

  void SetPos(RECT rc) override;
  void SetAttribute(LPCTSTR name, LPCTSTR value) override;
  void DoEvent(TEventUI& event) override;

 protected:
  void PaintText(HDC dc) override;

 private:
  static constexpr int kBarWidth = 10;
  RECT TextArea() const;
  RECT BarRect() const;
  RECT ThumbRect();
  bool BarShown();
  int LineHeight() const;
  int ContentHeight();
  void ScrollBy(int dy);

  bool read_only_ = false;
  bool multiline_ = true;
  bool vscrollbar_ = false;
  RECT text_padding_{4, 4, 4, 4};
  int scroll_ = 0;
  int content_height_ = -1;  // -1: to be measured
  int content_width_ = -1;
  HFONT content_font_ = nullptr;
  bool dragging_ = false;
  int drag_offset_ = 0;
};

}  // namespace DuiLib

#include "ui_label.h"

#include <cwchar>

#include "ui_render.h"

namespace DuiLib {

CLabelUI::CLabelUI() : text_style_(DT_LEFT | DT_VCENTER | DT_SINGLELINE) {}

LPCTSTR CLabelUI::GetClass() const { return L"LabelUI"; }

LPVOID CLabelUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"Label") == 0) return this;
  return CControlUI::GetInterface(name);
}

void CLabelUI::SetTextStyle(UINT style) {
  text_style_ = style;
  Invalidate();
}

void CLabelUI::SetTextPadding(RECT rc) {
  text_padding_ = rc;
  Invalidate();
}

void CLabelUI::SetAttribute(LPCTSTR name, LPCTSTR value_in) {
  std::wstring n = name ? name : L"";
  std::wstring value = value_in ? value_in : L"";
  if (n == L"align") {
    text_style_ = ParseAlign(value, text_style_);
  } else if (n == L"textpadding") {
    text_padding_ = ParseRect(value);
  } else if (n == L"multiline") {
    if (ParseBool(value)) {
      text_style_ = (text_style_ & ~(DT_SINGLELINE | DT_VCENTER | DT_BOTTOM)) | DT_WORDBREAK;
    } else {
      text_style_ = (text_style_ & ~DT_WORDBREAK) | DT_SINGLELINE;
    }
  } else {
    CControlUI::SetAttribute(name, value_in);
  }
}

RECT CLabelUI::TextRect() const {
  return RECT{rect_.left + text_padding_.left, rect_.top + text_padding_.top,
              rect_.right - text_padding_.right, rect_.bottom - text_padding_.bottom};
}

void CLabelUI::PaintText(HDC dc) {
  DrawTextIn(dc, TextRect(), GetText().str(), Font(), CurrentTextColor(), text_style_);
}

CTextUI::CTextUI() { text_style_ = DT_LEFT | DT_TOP | DT_WORDBREAK; }

LPCTSTR CTextUI::GetClass() const { return L"TextUI"; }

LPVOID CTextUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"Text") == 0) return this;
  return CLabelUI::GetInterface(name);
}

}  // namespace DuiLib

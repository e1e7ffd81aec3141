#include "ui_progress.h"

#include <cwchar>

#include "ui_render.h"

namespace DuiLib {

CProgressUI::CProgressUI() { text_style_ = DT_CENTER | DT_VCENTER | DT_SINGLELINE; }

LPCTSTR CProgressUI::GetClass() const { return L"ProgressUI"; }

LPVOID CProgressUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"Progress") == 0) return this;
  return CLabelUI::GetInterface(name);
}

void CProgressUI::SetMinValue(int value) {
  min_ = value;
  if (value_ < min_) value_ = min_;
  Invalidate();
}

void CProgressUI::SetMaxValue(int value) {
  max_ = value;
  if (value_ > max_) value_ = max_;
  Invalidate();
}

void CProgressUI::SetValue(int value) {
  if (value < min_ || value > max_ || value == value_) return;
  value_ = value;
  Invalidate();
}

void CProgressUI::SetAttribute(LPCTSTR name, LPCTSTR value) {
  std::wstring n = name ? name : L"";
  std::wstring v = value ? value : L"";
  if (n == L"min") SetMinValue(ParseInt(v));
  else if (n == L"max") SetMaxValue(ParseInt(v));
  else if (n == L"value") SetValue(ParseInt(v));
  else if (n == L"foreimage") fore_image_ = v;
  else if (n == L"forecolor") fore_color_ = ParseColor(v);
  else CLabelUI::SetAttribute(name, value);
}

bool CProgressUI::GetValueState(int* value) const {
  *value = value_;
  return true;
}

void CProgressUI::PaintStatusImage(HDC dc) {
  if (max_ <= min_) return;
  RECT done = rect_;
  long width = rect_.right - rect_.left;
  done.right = rect_.left + static_cast<long>(static_cast<long long>(width) * (value_ - min_) /
                                              (max_ - min_));
  if (done.right <= done.left) return;
  FillColor(dc, done, fore_color_);
  if (fore_image_.empty()) return;
  // The image spans the whole bar; only the done part shows.
  int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, done.left, done.top, done.right, done.bottom);
  DrawImage(dc, fore_image_);
  ::RestoreDC(dc, saved);
}

}  // namespace DuiLib

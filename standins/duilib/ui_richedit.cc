#include "ui_richedit.h"

#include <algorithm>
#include <cwchar>

#include "ui_render.h"

namespace DuiLib {
namespace {
constexpr UINT kWrapFlags = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
constexpr DWORD kTrackColor = 0xFFE6E6E6;
constexpr DWORD kThumbColor = 0xFFB0B0B0;
constexpr int kMinThumb = 16;
}  // namespace

CRichEditUI::CRichEditUI() = default;

LPCTSTR CRichEditUI::GetClass() const { return L"RichEditUI"; }

LPVOID CRichEditUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"RichEdit") == 0) return this;
  return CControlUI::GetInterface(name);
}

void CRichEditUI::SetText(LPCTSTR text) {
  text_ = text ? text : L"";
  content_height_ = -1;
  scroll_ = 0;
  Invalidate();
}

void CRichEditUI::SetMultiLine(bool multiline) {
  multiline_ = multiline;
  content_height_ = -1;
  Invalidate();
}

void CRichEditUI::EnableVScrollBar(bool enable) {
  vscrollbar_ = enable;
  content_height_ = -1;
  Invalidate();
}

void CRichEditUI::SetTextPadding(RECT rc) {
  text_padding_ = rc;
  content_height_ = -1;
  Invalidate();
}

void CRichEditUI::SetPos(RECT rc) {
  CControlUI::SetPos(rc);
  ScrollBy(0);  // keeps the position inside the new range
}

void CRichEditUI::SetAttribute(LPCTSTR name, LPCTSTR value) {
  std::wstring n = name ? name : L"";
  std::wstring v = value ? value : L"";
  if (n == L"readonly") SetReadOnly(ParseBool(v));
  else if (n == L"multiline") SetMultiLine(ParseBool(v));
  else if (n == L"vscrollbar") EnableVScrollBar(ParseBool(v));
  else if (n == L"textpadding" || n == L"inset") SetTextPadding(ParseRect(v));
  else CControlUI::SetAttribute(name, value);
}

RECT CRichEditUI::BarRect() const {
  return RECT{rect_.right - kBarWidth, rect_.top, rect_.right, rect_.bottom};
}

bool CRichEditUI::BarShown() { return vscrollbar_ && GetScrollRange().cy > 0; }

RECT CRichEditUI::TextArea() const {
  RECT r{rect_.left + text_padding_.left, rect_.top + text_padding_.top,
         rect_.right - text_padding_.right, rect_.bottom - text_padding_.bottom};
  if (vscrollbar_) r.right -= kBarWidth;
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

int CRichEditUI::LineHeight() const {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, Font());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

int CRichEditUI::ContentHeight() {
  RECT area = TextArea();
  int width = area.right - area.left;
  HFONT font = Font();
  if (content_height_ >= 0 && content_width_ == width && content_font_ == font)
    return content_height_;
  content_width_ = width;
  content_font_ = font;
  content_height_ = 0;
  if (text_.empty() || width <= 0) return content_height_;
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT calc{0, 0, width, 0};
  UINT flags = multiline_ ? kWrapFlags : (DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  ::DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &calc, flags | DT_CALCRECT);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  content_height_ = calc.bottom - calc.top;
  return content_height_;
}

SIZE CRichEditUI::GetScrollPos() { return SIZE{0, scroll_}; }

SIZE CRichEditUI::GetScrollRange() {
  RECT area = TextArea();
  return SIZE{0, std::max(0, ContentHeight() - static_cast<int>(area.bottom - area.top))};
}

void CRichEditUI::SetScrollPos(SIZE pos) {
  int range = GetScrollRange().cy;
  int next = std::max(0, std::min(static_cast<int>(pos.cy), range));
  if (next == scroll_) return;
  scroll_ = next;
  Invalidate();
}

void CRichEditUI::ScrollBy(int dy) { SetScrollPos(SIZE{0, scroll_ + dy}); }
void CRichEditUI::LineUp() { ScrollBy(-LineHeight()); }
void CRichEditUI::LineDown() { ScrollBy(LineHeight()); }
void CRichEditUI::PageUp() {
  RECT a = TextArea();
  ScrollBy(-std::max(1, static_cast<int>(a.bottom - a.top) - LineHeight()));
}
void CRichEditUI::PageDown() {
  RECT a = TextArea();
  ScrollBy(std::max(1, static_cast<int>(a.bottom - a.top) - LineHeight()));
}
void CRichEditUI::HomeUp() { SetScrollPos(SIZE{0, 0}); }
void CRichEditUI::EndDown() { SetScrollPos(SIZE{0, GetScrollRange().cy}); }

RECT CRichEditUI::ThumbRect() {
  RECT bar = BarRect();
  int track = bar.bottom - bar.top;
  int content = std::max(1, ContentHeight());
  RECT area = TextArea();
  int view = area.bottom - area.top;
  int thumb = std::min(track, std::max(kMinThumb, track * view / content));
  int range = GetScrollRange().cy;
  int top = range > 0 ? (track - thumb) * scroll_ / range : 0;
  return RECT{bar.left, bar.top + top, bar.right, bar.top + top + thumb};
}

void CRichEditUI::DoEvent(TEventUI& event) {
  switch (event.Type) {
    case UIEVENT_SCROLLWHEEL: {
      int notches = GET_WHEEL_DELTA_WPARAM(event.wParam) / WHEEL_DELTA;
      if (notches == 0) notches = GET_WHEEL_DELTA_WPARAM(event.wParam) > 0 ? 1 : -1;
      ScrollBy(-notches * 3 * LineHeight());
      break;
    }
    case UIEVENT_BUTTONDOWN: {
      if (!BarShown()) break;
      RECT bar = BarRect();
      if (!::PtInRect(&bar, event.ptMouse)) break;
      RECT thumb = ThumbRect();
      if (::PtInRect(&thumb, event.ptMouse)) {
        dragging_ = true;
        drag_offset_ = event.ptMouse.y - thumb.top;
      } else if (event.ptMouse.y < thumb.top) {
        PageUp();
      } else {
        PageDown();
      }
      break;
    }
    case UIEVENT_MOUSEMOVE:
      if (dragging_) {
        RECT bar = BarRect();
        RECT thumb = ThumbRect();
        int free_track = (bar.bottom - bar.top) - (thumb.bottom - thumb.top);
        if (free_track > 0) {
          int top = event.ptMouse.y - drag_offset_ - bar.top;
          SetScrollPos(SIZE{0, GetScrollRange().cy * top / free_track});
        }
      }
      break;
    case UIEVENT_BUTTONUP:
      dragging_ = false;
      break;
    default:
      break;
  }
}

void CRichEditUI::PaintText(HDC dc) {
  RECT area = TextArea();
  int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  RECT r{area.left, area.top - scroll_, area.right, area.top - scroll_ + ContentHeight()};
  UINT flags = multiline_ ? kWrapFlags : (DT_LEFT | DT_TOP | DT_SINGLELINE);
  DrawTextIn(dc, r, text_, Font(), textcolor_, flags);
  ::RestoreDC(dc, saved);
  if (BarShown()) {
    FillColor(dc, BarRect(), kTrackColor);
    FillColor(dc, ThumbRect(), kThumbColor);
  }
}

}  // namespace DuiLib

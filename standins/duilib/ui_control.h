// The base of every skin control: name, place, visibility, enabled state,
// text, colours and background image.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "ui_attributes.h"
#include "ui_string.h"

namespace DuiLib {

class CPaintManagerUI;
class CControlUI;

enum EventType {
  UIEVENT_MOUSEMOVE,
  UIEVENT_MOUSEENTER,
  UIEVENT_MOUSELEAVE,
  UIEVENT_BUTTONDOWN,
  UIEVENT_BUTTONUP,
  UIEVENT_SCROLLWHEEL,
};

// A mouse event the paint manager hands to a control (client coordinates).
struct TEventUI {
  int Type = 0;
  CControlUI* pSender = nullptr;
  POINT ptMouse{};
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class CControlUI {
 public:
  CControlUI();
  virtual ~CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  virtual LPCTSTR GetClass() const;
  // This control as the named kind ("Control", "Button"...), or null.
  virtual LPVOID GetInterface(LPCTSTR name);

  CDuiString GetName() const { return name_; }
  void SetName(LPCTSTR name) { name_ = name ? name : L""; }
  virtual CDuiString GetText() const { return text_; }
  virtual void SetText(LPCTSTR text);
  CDuiString GetToolTip() const { return tooltip_; }
  void SetToolTip(LPCTSTR text) { tooltip_ = text ? text : L""; }

  // The control's own flag; IsShown also looks at the parents.
  virtual bool IsVisible() const { return visible_; }
  virtual void SetVisible(bool visible = true);
  bool IsShown() const;
  virtual bool IsEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled = true);

  LPCTSTR GetBkImage() const { return bkimage_.c_str(); }
  void SetBkImage(LPCTSTR image) { SetLook(&bkimage_, image); }
  DWORD GetBkColor() const { return bkcolor_; }
  void SetBkColor(DWORD argb) { SetLook(&bkcolor_, argb); }
  DWORD GetTextColor() const { return textcolor_; }
  void SetTextColor(DWORD argb) { SetLook(&textcolor_, argb); }
  DWORD GetDisabledTextColor() const { return disabledtextcolor_; }
  void SetDisabledTextColor(DWORD argb) { SetLook(&disabledtextcolor_, argb); }
  int GetFont() const { return font_; }
  void SetFont(int index) { SetLook(&font_, index); }
  DWORD GetBorderColor() const { return bordercolor_; }
  void SetBorderColor(DWORD argb) { SetLook(&bordercolor_, argb); }
  int GetBorderSize() const { return bordersize_; }
  void SetBorderSize(int size) { SetLook(&bordersize_, size); }

  // Place in the window's client area, set by the layout.
  const RECT& GetPos() const { return rect_; }
  virtual void SetPos(RECT rc);
  bool IsFloat() const { return float_; }
  void SetFloat(bool value = true);
  // Float controls: the "pos" rectangle relative to the parent.
  RECT GetFixedXY() const { return fixed_pos_; }
  int GetFixedWidth() const { return fixed_width_; }
  void SetFixedWidth(int cx);
  int GetFixedHeight() const { return fixed_height_; }
  void SetFixedHeight(int cy);
  RECT GetPadding() const { return padding_; }
  void SetPadding(RECT rc);

  virtual void SetAttribute(LPCTSTR name, LPCTSTR value);

  CPaintManagerUI* GetManager() const { return manager_; }
  CControlUI* GetParent() const { return parent_; }
  // Binds the control (and its children) to a manager; creates native parts.
  virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent);

  // Relayout and repaint of the whole window; Invalidate repaints this one.
  void NeedUpdate();
  void NeedParentUpdate();
  void Invalidate();

  // Tree walk: children of containers.
  virtual int ChildCount() const { return 0; }
  virtual CControlUI* ChildAt(int) const { return nullptr; }
  // The deepest shown control under the point, or null.
  virtual CControlUI* FindControlAt(POINT pt);

  // Buttons and options: act as if clicked; false when nothing happened.
  virtual bool Activate() { return false; }
  virtual void DoEvent(TEventUI& event) {}
  virtual void DoPaint(HDC dc, const RECT& paint);
  // Visibility of the parents changed: native parts follow.
  virtual void OnShownChanged() {}

  // Value for the test dump: selected state or progress value (-1: none).
  virtual int GetSelectedState() const { return -1; }
  virtual bool GetValueState(int* value) const { return false; }

 protected:
  virtual void PaintBkColor(HDC dc);
  virtual void PaintBkImage(HDC dc);
  virtual void PaintStatusImage(HDC dc) {}
  virtual void PaintText(HDC dc) {}
  virtual void PaintBorder(HDC dc);
  // Draws an image reference inside this control; false when it is missing.
  bool DrawImage(HDC dc, const std::wstring& ref, const RECT* area = nullptr);
  HFONT Font() const;
  DWORD CurrentTextColor() const;
  // Stores a look property and repaints the control.
  template <typename T>
  void SetLook(T* field, T value) {
    *field = std::move(value);
    Invalidate();
  }
  void SetLook(std::wstring* field, LPCTSTR value) {
    SetLook(field, std::wstring(value ? value : L""));
  }

  std::wstring name_;
  std::wstring text_;
  std::wstring tooltip_;
  std::wstring bkimage_;
  bool visible_ = true;
  bool enabled_ = true;
  bool float_ = false;
  RECT rect_{};
  RECT fixed_pos_{};
  int fixed_width_ = 0;
  int fixed_height_ = 0;
  RECT padding_{};
  DWORD bkcolor_ = 0;
  DWORD textcolor_ = 0xFF000000;
  DWORD disabledtextcolor_ = 0xFFA7A6AA;
  DWORD bordercolor_ = 0;
  int bordersize_ = 0;
  int font_ = -1;
  CPaintManagerUI* manager_ = nullptr;
  CControlUI* parent_ = nullptr;
};

}  // namespace DuiLib

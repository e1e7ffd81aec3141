#include "ui_edit.h"

#include <cwchar>
#include <vector>

#include "ui_render.h"

namespace DuiLib {

CEditUI::CEditUI() {
  bkcolor_ = 0xFFFFFFFF;
  text_padding_ = RECT{4, 3, 4, 3};
}

CEditUI::~CEditUI() {
  if (manager_) manager_->RemoveNativeHost(this);
  if (native_ && ::IsWindow(native_)) ::DestroyWindow(native_);
}

LPCTSTR CEditUI::GetClass() const { return L"EditUI"; }

LPVOID CEditUI::GetInterface(LPCTSTR name) {
  if (name && std::wcscmp(name, L"Edit") == 0) return this;
  return CLabelUI::GetInterface(name);
}

CDuiString CEditUI::GetText() const {
  if (!native_) return text_;
  int n = ::GetWindowTextLengthW(native_);
  std::vector<wchar_t> buf(static_cast<size_t>(n) + 1, L'\0');
  ::GetWindowTextW(native_, buf.data(), n + 1);
  return CDuiString(buf.data());
}

void CEditUI::SetText(LPCTSTR text) {
  text_ = text ? text : L"";
  if (native_) ::SetWindowTextW(native_, text_.c_str());
}

void CEditUI::SetEnabled(bool enabled) {
  CLabelUI::SetEnabled(enabled);
  if (native_) ::EnableWindow(native_, enabled);
}

void CEditUI::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  if (native_) ::SendMessageW(native_, EM_SETREADONLY, read_only, 0);
}

void CEditUI::SetMaxChar(int max_char) {
  max_char_ = max_char;
  if (native_) ::SendMessageW(native_, EM_LIMITTEXT, static_cast<WPARAM>(max_char), 0);
}

void CEditUI::SetPos(RECT rc) {
  CLabelUI::SetPos(rc);
  SyncNative();
}

void CEditUI::SetAttribute(LPCTSTR name, LPCTSTR value) {
  std::wstring n = name ? name : L"";
  std::wstring v = value ? value : L"";
  if (n == L"readonly") SetReadOnly(ParseBool(v));
  else if (n == L"maxchar") SetMaxChar(ParseInt(v));
  else CLabelUI::SetAttribute(name, value);
}

void CEditUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
  CLabelUI::SetManager(manager, parent);
  if (native_ || !manager || !manager->GetPaintWindow()) return;
  native_ = ::CreateWindowExW(0, L"EDIT", text_.c_str(),
                              WS_CHILD | ES_AUTOHSCROLL | (read_only_ ? ES_READONLY : 0), 0, 0,
                              0, 0, manager->GetPaintWindow(), nullptr,
                              reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(
                                  manager->GetPaintWindow(), GWLP_HINSTANCE)),
                              nullptr);
  if (!native_) return;
  ::SendMessageW(native_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  ::SendMessageW(native_, EM_LIMITTEXT, static_cast<WPARAM>(max_char_), 0);
  ::EnableWindow(native_, enabled_);
  manager->AddNativeHost(this);
}

void CEditUI::OnShownChanged() { SyncNative(); }

void CEditUI::SyncNative() {
  if (!native_) return;
  RECT r = TextRect();
  bool show = IsShown() && r.right > r.left && r.bottom > r.top;
  ::SetWindowPos(native_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

HBRUSH CEditUI::NativeColors(HDC dc) {
  DWORD bk = (bkcolor_ >> 24) ? bkcolor_ : 0xFFFFFFFF;
  ::SetTextColor(dc, ToColorRef(CurrentTextColor()));
  ::SetBkColor(dc, ToColorRef(bk));
  if (!brush_ || brush_color_ != bk) {
    brush_.reset(::CreateSolidBrush(ToColorRef(bk)));
    brush_color_ = bk;
  }
  return static_cast<HBRUSH>(brush_.get());
}

}  // namespace DuiLib

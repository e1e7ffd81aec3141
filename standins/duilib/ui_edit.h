// A one-line edit box: a native EDIT child window kept on the control's
// place and visibility.
#pragma once

#include "ui_label.h"
#include "ui_manager.h"

namespace DuiLib {

class CEditUI : public CLabelUI, public INativeHost {
 public:
  CEditUI();
  ~CEditUI() override;
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;

  CDuiString GetText() const override;
  void SetText(LPCTSTR text) override;
  void SetEnabled(bool enabled = true) override;
  bool IsReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  int GetMaxChar() const { return max_char_; }
  void SetMaxChar(int max_char);

  void SetPos(RECT rc) override;
  void SetAttribute(LPCTSTR name, LPCTSTR value) override;
  void SetManager(CPaintManagerUI* manager, CControlUI* parent) override;
  void OnShownChanged() override;

  // INativeHost
  CControlUI* HostControl() override { return this; }
  HWND NativeWindow() const override { return native_; }
  void SyncNative() override;
  HBRUSH NativeColors(HDC dc) override;

 protected:
  void PaintText(HDC dc) override {}

 private:
  HWND native_ = nullptr;
  ScopedGdiObject brush_;
  DWORD brush_color_ = 0;
  bool read_only_ = false;
  int max_char_ = 255;
};

}  // namespace DuiLib

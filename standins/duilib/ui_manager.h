// The paint manager: owns a window's control tree, lays it out, paints it,
// routes the mouse to the controls and sends their notifications.
#pragma once

#include <windows.h>

#include <vector>

#include "scoped_handle.h"
#include "ui_control.h"
#include "ui_string.h"

namespace DuiLib {

// A notification sent by a control ("click", "selectchanged", "textchanged").
struct TNotifyUI {
  CDuiString sType;
  CDuiString sVirtualWnd;
  CControlUI* pSender = nullptr;
  DWORD dwTimestamp = 0;
  POINT ptMouse{};
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class INotifyUI {
 public:
  virtual void Notify(TNotifyUI& msg) = 0;

 protected:
  ~INotifyUI() = default;
};

// A control with a native child window (the edit box).
class INativeHost {
 public:
  virtual CControlUI* HostControl() = 0;
  virtual HWND NativeWindow() const = 0;
  // Place and visibility of the native window follow the control.
  virtual void SyncNative() = 0;
  // WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC answer.
  virtual HBRUSH NativeColors(HDC dc) = 0;

 protected:
  ~INativeHost() = default;
};

struct GdiObjectTraits {
  using Handle = HGDIOBJ;
  static Handle Null() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::DeleteObject(h); }
};
using ScopedGdiObject = lumora::ScopedGeneric<GdiObjectTraits>;

class CPaintManagerUI {
 public:
  CPaintManagerUI();
  ~CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

  // The module the kit works for; null until set.
  static HINSTANCE GetInstance();
  static void SetInstance(HINSTANCE instance);
  // The module holding the skin resources (the instance unless set).
  static HINSTANCE GetResourceDll();
  static void SetResourceDll(HINSTANCE instance);
  // The skin archive, copied; false when it is not a readable zip.
  static bool SetResourceZip(LPVOID data, unsigned int size);
  // Runs the thread's message loop until WM_QUIT.
  static void MessageLoop();

  void Init(HWND window);
  HWND GetPaintWindow() const { return window_; }

  // Takes ownership of the tree and binds it to this window.
  bool AttachDialog(CControlUI* root);
  CControlUI* GetRoot() const { return root_; }

  bool AddNotifier(INotifyUI* notifier);
  bool RemoveNotifier(INotifyUI* notifier);
  void SendNotify(CControlUI* control, LPCTSTR type, WPARAM wParam = 0, LPARAM lParam = 0);

  // Handles what the kit owns: painting, layout, size limits, the mouse and
  // the native children. False: the caller's default handling applies.
  bool MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  CControlUI* FindControl(LPCTSTR name) const;
  // The deepest shown control under a client point, or null.
  CControlUI* FindControl(POINT pt);

  // Window attributes of the skin.
  RECT& GetCaptionRect() { return caption_; }
  void SetCaptionRect(const RECT& rc) { caption_ = rc; }
  SIZE GetInitSize() const { return init_size_; }
  void SetInitSize(int cx, int cy);
  SIZE GetMinInfo() const { return min_info_; }
  void SetMinInfo(int cx, int cy) { min_info_ = SIZE{cx, cy}; }
  SIZE GetMaxInfo() const { return max_info_; }
  void SetMaxInfo(int cx, int cy) { max_info_ = SIZE{cx, cy}; }
  SIZE GetRoundCorner() const { return round_corner_; }
  void SetRoundCorner(int cx, int cy);
  // Accepted for skin compatibility; the window is painted opaque.
  void SetBackgroundTransparent(bool value) { bk_trans_ = value; }
  bool IsBackgroundTransparent() const { return bk_trans_; }
  void SetWindowAttribute(LPCTSTR name, LPCTSTR value);

  // Fonts by index ("font" attribute); the default font for unknown ones.
  int AddFont(int id, LPCTSTR face, int size, bool bold, bool underline, bool italic);
  void SetDefaultFont(LPCTSTR face, int size, bool bold, bool underline, bool italic);
  HFONT GetFont(int index) const;

  // Relayout and repaint soon; Invalidate repaints a part.
  void NeedUpdate();
  void Invalidate(const RECT& rc);
  // Lays the tree out now when a change asked for it.
  void UpdateLayout();

  void AddNativeHost(INativeHost* host);
  void RemoveNativeHost(INativeHost* host);

 private:
  void Paint();
  void OnMouse(UINT msg, WPARAM wParam, LPARAM lParam);
  void SetHover(CControlUI* control, POINT pt);
  void ApplyRoundCorner();
  INativeHost* HostOf(HWND child) const;
  void ForgetControl(CControlUI* control);
  friend class CControlUI;

  HWND window_ = nullptr;
  CControlUI* root_ = nullptr;
  std::vector<INotifyUI*> notifiers_;
  std::vector<INativeHost*> natives_;
  std::vector<ScopedGdiObject> fonts_;  // by index; may hold nulls
  ScopedGdiObject default_font_;
  RECT caption_{};
  SIZE init_size_{};
  SIZE min_info_{};
  SIZE max_info_{};
  SIZE round_corner_{};
  DWORD window_bkcolor_ = 0xFFFFFFFF;
  bool bk_trans_ = false;
  bool layout_needed_ = true;
  bool tracking_mouse_ = false;
  CControlUI* hover_ = nullptr;
  CControlUI* pushed_ = nullptr;
};

}  // namespace DuiLib

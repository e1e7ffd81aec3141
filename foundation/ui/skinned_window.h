// The base of every captionless window drawn by the UI kit: no system frame,
// the skin's caption band drags the window, and the skin archive comes from a
// resource of the program.
#pragma once

#include <windows.h>

#include "UIlib.h"

namespace lumora {

class SkinnedWindow : public DuiLib::CWindowWnd {
 public:
  // Copies resource `id` of `type` in `module` into a buffer that lives as
  // long as the process and gives it to the kit as its resource zip. False
  // when the resource is missing or empty (the kit stays without skin) or the
  // kit refuses the archive.
  static bool LoadSkinZip(HMODULE module, UINT id, const wchar_t* type);

 protected:
  // Drops the system caption; called on WM_CREATE.
  void RemoveCaption();

  // Builds the control tree of "Skin.xml", or "Skin-en.xml" for an English UI,
  // into `pm` with `callback` as the builder's callback, attaches it and
  // registers `notifier`. False (and a log line) when the tree is not built.
  bool BuildSkin(DuiLib::CPaintManagerUI& pm, DuiLib::IDialogBuilderCallback* callback,
                 DuiLib::INotifyUI* notifier);

  // What the window does not handle itself: the frame messages (non-client
  // size, paint, double click, hit test and activation), then the kit's
  // messages of `pm`, then the window's default.
  LRESULT HandleSkinMessage(DuiLib::CPaintManagerUI& pm, UINT msg, WPARAM wParam, LPARAM lParam);

  // HTCAPTION inside the skin's caption band except over buttons, options and
  // texts; HTCLIENT elsewhere. `lParam` is the WM_NCHITTEST screen point.
  LRESULT CaptionHitTest(DuiLib::CPaintManagerUI& pm, LPARAM lParam) const;
};

}  // namespace lumora

// What every captionless window drawn by the UI kit shares: no system frame,
// the skin's caption band drags the window, and the skin archive comes from a
// resource of the program.
#pragma once

#include <windows.h>

#include "UIlib.h"

namespace skinned_window {

// Drops the system caption; called on WM_CREATE.
void RemoveCaption(HWND window);

// Answers the frame messages (non-client size, paint, double click, hit test
// and activation) of a window whose whole area is the skin. True when `msg`
// was one of them, with its answer in `result`.
bool HandleFrameMessage(HWND window, DuiLib::CPaintManagerUI& pm, UINT msg, WPARAM wParam,
                        LPARAM lParam, LRESULT* result);

// HTCAPTION inside the skin's caption band except over buttons, options and
// texts; HTCLIENT elsewhere. `lParam` is the WM_NCHITTEST screen point.
LRESULT CaptionHitTest(HWND window, DuiLib::CPaintManagerUI& pm, LPARAM lParam);

// Copies resource `id` of `type` in `module` into a buffer that lives as long
// as the process and gives it to the kit as its resource zip. False when the
// resource is missing or empty (the kit stays without skin) or the kit refuses
// the archive.
bool LoadSkinZip(HMODULE module, UINT id, const wchar_t* type);

}  // namespace skinned_window

#include "ui/skinned_window.h"

#include <cwchar>
#include <vector>

#include "resource_file.h"

namespace skinned_window {

void RemoveCaption(HWND window) {
  const LONG style = ::GetWindowLongW(window, GWL_STYLE);
  ::SetWindowLongW(window, GWL_STYLE, (style & ~WS_CAPTION) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

bool HandleFrameMessage(HWND window, DuiLib::CPaintManagerUI& pm, UINT msg, WPARAM wParam,
                        LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case WM_NCLBUTTONDBLCLK:
      *result = 0;
      return true;
    case WM_NCHITTEST:
      *result = CaptionHitTest(window, pm, lParam);
      return true;
    case WM_NCACTIVATE:
      *result = wParam == 0 ? TRUE : FALSE;
      return true;
    default:
      return false;
  }
}

LRESULT CaptionHitTest(HWND window, DuiLib::CPaintManagerUI& pm, LPARAM lParam) {
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ::ScreenToClient(window, &pt);
  RECT client;
  ::GetClientRect(window, &client);
  const RECT& caption = pm.GetCaptionRect();
  if (pt.x < client.left + caption.left || pt.x >= client.right - caption.right ||
      pt.y < caption.top || pt.y >= caption.bottom) {
    return HTCLIENT;
  }
  DuiLib::CControlUI* hit = pm.FindControl(pt);
  if (!hit) return HTCLIENT;
  for (const wchar_t* clickable : {L"ButtonUI", L"OptionUI", L"TextUI"}) {
    if (std::wcscmp(hit->GetClass(), clickable) == 0) return HTCLIENT;
  }
  return HTCAPTION;
}

bool LoadSkinZip(HMODULE module, UINT id, const wchar_t* type) {
  // The kit reads the archive for as long as the process runs.
  static std::vector<BYTE> skin_zip;
  DWORD size = 0;
  const BYTE* data = static_cast<const BYTE*>(LoadResourceData(module, id, type, &size));
  if (!data || size == 0) return false;
  skin_zip.assign(data, data + size);
  return DuiLib::CPaintManagerUI::SetResourceZip(skin_zip.data(),
                                                 static_cast<unsigned int>(skin_zip.size()));
}

}  // namespace skinned_window

#include "ui/skinned_window.h"

#include <cwchar>
#include <vector>

#include "log.h"
#include "resource_file.h"
#include "ui_language.h"

namespace lumora {

bool SkinnedWindow::LoadSkinZip(HMODULE module, UINT id, const wchar_t* type) {
  // The kit reads the archive for as long as the process runs.
  static std::vector<BYTE> skin_zip;
  DWORD size = 0;
  const BYTE* data = static_cast<const BYTE*>(LoadResourceData(module, id, type, &size));
  if (!data || size == 0) return false;
  skin_zip.assign(data, data + size);
  return DuiLib::CPaintManagerUI::SetResourceZip(skin_zip.data(),
                                                 static_cast<unsigned int>(skin_zip.size()));
}

void SkinnedWindow::RemoveCaption() {
  const LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
  ::SetWindowLongW(m_hWnd, GWL_STYLE, (style & ~WS_CAPTION) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

bool SkinnedWindow::BuildSkin(DuiLib::CPaintManagerUI& pm, DuiLib::IDialogBuilderCallback* callback,
                              DuiLib::INotifyUI* notifier) {
  const wchar_t* layout = IsEnglishUi() ? L"Skin-en.xml" : L"Skin.xml";
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* root = builder.Create(layout, static_cast<UINT>(0), callback, &pm);
  if (!root) LogW(3, L"skin %s not built: %s", layout, builder.GetLastErrorMessage().c_str());
  pm.AttachDialog(root);
  pm.AddNotifier(notifier);
  return root != nullptr;
}

LRESULT SkinnedWindow::HandleSkinMessage(DuiLib::CPaintManagerUI& pm, UINT msg, WPARAM wParam,
                                         LPARAM lParam) {
  switch (msg) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case WM_NCLBUTTONDBLCLK:
      return 0;
    case WM_NCHITTEST:
      return CaptionHitTest(pm, lParam);
    case WM_NCACTIVATE:
      return wParam == 0 ? TRUE : FALSE;
    default:
      break;
  }
  LRESULT result = 0;
  if (pm.MessageHandler(msg, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(msg, wParam, lParam);
}

LRESULT SkinnedWindow::CaptionHitTest(DuiLib::CPaintManagerUI& pm, LPARAM lParam) const {
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ::ScreenToClient(m_hWnd, &pt);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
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

}  // namespace lumora

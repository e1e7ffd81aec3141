#include "uninstall/main_frame.h"

#include <stdio.h>

#include <cwchar>
#include <vector>

#include "log.h"
#include "process_running.h"
#include "resource_file.h"
#include "scoped_handle.h"
#include "ui_language.h"
#include "uninstall_names.h"
#include "uninstall_texts.h"
#include "worker_start.h"

int g_nProgress = 1;

namespace {

constexpr UINT kSkinZipId = 129;
constexpr wchar_t kSkinZipType[] = L"KVSkinZip";
// Carries the worker's finish to the UI thread.
constexpr UINT WM_UNINSTALL_FINISHED = WM_USER + 0x200;

unsigned __stdcall UninstallThreadProc(void* window) {
  if (window) static_cast<CMainFrame*>(window)->UninstallManager().Uninstall();
  return 0;
}

bool IsClientRunning() {
  return IsProcessRunning(kLauncherExe) || IsProcessRunning(kUpdaterExe) || IsProcessRunning(kClientExe);
}

void SetVisible(DuiLib::CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

}  // namespace

LRESULT CMainFrame::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      return OnCreate();
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case WM_NCLBUTTONDBLCLK:
      return 0;
    case WM_NCHITTEST:
      return OnNcHitTest(lParam);
    case WM_NCACTIVATE:
      return wParam == 0 ? TRUE : FALSE;
    case WM_CLOSE:
      // Never the default: it would destroy the window under the worker.
      OnSystemClose();
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      break;
    case WM_UNINSTALL_FINISHED:
      OnUninstallFinished(static_cast<int>(wParam));
      return 0;
    default:
      break;
  }
  LRESULT result = 0;
  if (m_pm.MessageHandler(msg, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(msg, wParam, lParam);
}

LRESULT CMainFrame::OnCreate() {
  const LONG style = GetWindowLongW(m_hWnd, GWL_STYLE);
  SetWindowLongW(m_hWnd, GWL_STYLE, (style & ~WS_CAPTION) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  m_pm.Init(m_hWnd);
  LoadSkinZip();

  DuiLib::CDialogBuilder builder;
  const wchar_t* skin = IsEnglishUi() ? L"Skin-en.xml" : L"Skin.xml";
  DuiLib::CControlUI* root = builder.Create(skin, static_cast<UINT>(0), this, &m_pm);
  if (!root) LogW(3, L"skin %s not loaded", skin);
  m_pm.AttachDialog(root);
  m_pm.AddNotifier(this);
  BindControls();

  if (IsClientRunning()) {
    SetVisible(m_pTextUnloadInfo, false);
    SetVisible(m_pTextProgramRunning, true);
  } else {
    SetVisible(m_pUninstallStart, true);
    SetVisible(m_pTextUnloadInfo, true);
    SetVisible(m_pTextProgramRunning, false);
  }
  return 0;
}

void CMainFrame::LoadSkinZip() {
  // The kit reads the archive for as long as the window lives.
  static std::vector<BYTE> skin_zip;
  DWORD size = 0;
  const void* data = LoadResourceData(DuiLib::CPaintManagerUI::GetResourceDll(), kSkinZipId, kSkinZipType, &size);
  if (!data || size == 0) return;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  skin_zip.assign(bytes, bytes + size);
  DuiLib::CPaintManagerUI::SetResourceZip(skin_zip.data(), static_cast<unsigned int>(skin_zip.size()));
}

void CMainFrame::BindControls() {
  m_pBtnClose = m_pm.FindControl(L"BtnUIClose");
  m_pBtnUninstall = m_pm.FindControl(L"BtnUIUninstall");
  m_pBtnCancelOne = m_pm.FindControl(L"BtnUICancelone");
  m_pBtnGoOn = m_pm.FindControl(L"BtnUIGoOn");
  m_pBtnCancelFour = m_pm.FindControl(L"BtnUICancelfour");
  m_pUninstallStart = m_pm.FindControl(L"HLayUninstallStart");
  m_pUninstallingPanel = m_pm.FindControl(L"VLayUninstallingPanel");
  m_pUninstallSucc = m_pm.FindControl(L"HLayUninstallSucc");
  m_pButtonsArea = m_pm.FindControl(L"HLayButtonsArea");
  DuiLib::CControlUI* progress = m_pm.FindControl(L"ProgressUIUnInstall");
  m_pProgress = progress ? static_cast<DuiLib::CProgressUI*>(progress->GetInterface(L"Progress")) : nullptr;
  m_pTextUnloadInfo = m_pm.FindControl(L"TextUnloadInfo");
  m_pTextProgramRunning = m_pm.FindControl(L"TextProgameRunning");
  m_pLabelProgramName = m_pm.FindControl(L"LabelProgramName");
  m_pLabelProgress = m_pm.FindControl(L"LabelProgress");
  m_pRoot = m_pm.FindControl(L"VerticalLayoutUIRoot");

  if (m_pLabelProgramName) m_pLabelProgramName->SetText(ProgramNameText().c_str());
  if (m_pTextProgramRunning) m_pTextProgramRunning->SetText(ClientRunningText().c_str());
}

LRESULT CMainFrame::OnNcHitTest(LPARAM lParam) {
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ScreenToClient(m_hWnd, &pt);
  RECT client;
  GetClientRect(m_hWnd, &client);
  const RECT& caption = m_pm.GetCaptionRect();
  if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right && pt.y >= caption.top &&
      pt.y < caption.bottom) {
    DuiLib::CControlUI* hit = m_pm.FindControl(pt);
    if (hit && wcscmp(hit->GetClass(), L"ButtonUI") != 0 && wcscmp(hit->GetClass(), L"OptionUI") != 0 &&
        wcscmp(hit->GetClass(), L"TextUI") != 0) {
      return HTCAPTION;
    }
  }
  return HTCLIENT;
}

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id == TIMER_PROGRESS) {
    OnProgressTimer();
  } else if (id == TIMER_SHOW_DONE) {
    KillTimer(m_hWnd, TIMER_SHOW_DONE);
    m_showDoneTimer = 0;
    OnUninstallFinished(0);
  } else if (id == TIMER_AUTO_CLOSE) {
    KillTimer(m_hWnd, TIMER_AUTO_CLOSE);
    m_autoCloseTimer = 0;
    ShowWindow(false, false);
    PostQuitMessage(0);
  }
}

void CMainFrame::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  const DuiLib::CControlUI* sender = msg.pSender;
  if (sender == m_pBtnClose || sender == m_pBtnCancelOne || sender == m_pBtnCancelFour) {
    HideAndQuit();
  } else if (sender == m_pBtnUninstall || sender == m_pBtnGoOn) {
    SetVisible(m_pButtonsArea, false);
    SetVisible(m_pUninstallStart, false);
    SetVisible(m_pUninstallingPanel, true);
    StartUninstall();
  }
}

void CMainFrame::StartUninstall() {
  if (m_workerRunning) return;
  m_uninstallMgr.SetNotify(this);
  m_progressTimer = SetTimer(m_hWnd, TIMER_PROGRESS, 100, nullptr);
  m_showDoneTimer = SetTimer(m_hWnd, TIMER_SHOW_DONE, 3000, nullptr);
  if (m_pBtnClose) m_pBtnClose->SetEnabled(false);
  m_workerRunning = true;
  lumora::ScopedHandle worker(StartWorkerThread(UninstallThreadProc, this));
  if (!worker) {
    LogW(3, L"uninstall thread not started: %lu", GetLastError());
    BackToStartPage();
  }
}

void CMainFrame::BackToStartPage() {
  // Nothing runs: no timed progress, no success page.
  KillTimer(m_hWnd, TIMER_PROGRESS);
  KillTimer(m_hWnd, TIMER_SHOW_DONE);
  m_progressTimer = 0;
  m_showDoneTimer = 0;
  m_workerRunning = false;
  if (m_pBtnClose) m_pBtnClose->SetEnabled(true);
  SetVisible(m_pUninstallingPanel, false);
  SetVisible(m_pUninstallStart, true);
  SetVisible(m_pButtonsArea, true);
}

void CMainFrame::OnProgressTimer() {
  if (m_pProgress) m_pProgress->SetValue(g_nProgress);
  if (g_nProgress <= 100) g_nProgress *= 2;
  if (g_nProgress < 98 && m_pLabelProgress) {
    wchar_t text[16] = {};
    _snwprintf(text, 15, L"%d%%", g_nProgress);
    m_pLabelProgress->SetText(text);
  }
}

void CMainFrame::OnUninstallFinished(int work_done) {
  if (GetCurrentThreadId() != m_uiThreadId) {
    PostMessage(WM_UNINSTALL_FINISHED, static_cast<WPARAM>(work_done));
    return;
  }
  ShowSuccessPage(work_done);
}

void CMainFrame::ShowSuccessPage(int work_done) {
  if (m_pBtnClose) m_pBtnClose->SetEnabled(true);
  if (m_progressTimer) {
    KillTimer(m_hWnd, TIMER_PROGRESS);
    m_progressTimer = 0;
  }
  SetVisible(m_pUninstallStart, false);
  SetVisible(m_pUninstallingPanel, false);
  SetVisible(m_pUninstallSucc, true);
  if (m_pRoot) m_pRoot->NeedUpdate();
  if (work_done != 1) return;

  m_workerRunning = false;
  if (m_quitWhenWorkerEnds) {
    PostQuitMessage(0);
  } else {
    m_autoCloseTimer = SetTimer(m_hWnd, TIMER_AUTO_CLOSE, 2000, nullptr);
  }
}

void CMainFrame::HideAndQuit() {
  ShowWindow(false, false);
  if (m_workerRunning) {
    m_quitWhenWorkerEnds = true;
  } else {
    PostQuitMessage(0);
  }
}

void CMainFrame::OnSystemClose() {
  // Refused on the uninstalling page, like the disabled close button.
  if (m_pBtnClose && !m_pBtnClose->IsEnabled()) return;
  HideAndQuit();
}

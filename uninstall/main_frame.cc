#include "uninstall/main_frame.h"

#include <stdio.h>

#include <cwchar>

#include "log.h"
#include "process_running.h"
#include "resource_ids.h"
#include "scoped_handle.h"
#include "uninstall_names.h"
#include "uninstall_texts.h"
#include "worker_start.h"

int g_nProgress = 1;

namespace {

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
  return HandleSkinMessage(pm_, msg, wParam, lParam);
}

LRESULT CMainFrame::OnCreate() {
  RemoveCaption();
  pm_.Init(m_hWnd);
  LoadSkinZip();
  BuildSkin(pm_, this, this);
  BindControls();

  if (IsClientRunning()) {
    SetVisible(text_unload_info_, false);
    SetVisible(text_program_running_, true);
  } else {
    SetVisible(uninstall_start_, true);
    SetVisible(text_unload_info_, true);
    SetVisible(text_program_running_, false);
  }
  return 0;
}

void CMainFrame::LoadSkinZip() {
  SkinnedWindow::LoadSkinZip(DuiLib::CPaintManagerUI::GetResourceDll(), IDR_UNINSTALL_SKIN_ZIP,
                             L"KVSkinZip");
}

void CMainFrame::BindControls() {
  btn_close_ = pm_.FindControl(L"BtnUIClose");
  btn_uninstall_ = pm_.FindControl(L"BtnUIUninstall");
  btn_cancel_one_ = pm_.FindControl(L"BtnUICancelone");
  btn_go_on_ = pm_.FindControl(L"BtnUIGoOn");
  btn_cancel_four_ = pm_.FindControl(L"BtnUICancelfour");
  uninstall_start_ = pm_.FindControl(L"HLayUninstallStart");
  uninstalling_panel_ = pm_.FindControl(L"VLayUninstallingPanel");
  uninstall_succ_ = pm_.FindControl(L"HLayUninstallSucc");
  buttons_area_ = pm_.FindControl(L"HLayButtonsArea");
  DuiLib::CControlUI* progress = pm_.FindControl(L"ProgressUIUnInstall");
  progress_ = progress ? static_cast<DuiLib::CProgressUI*>(progress->GetInterface(L"Progress")) : nullptr;
  text_unload_info_ = pm_.FindControl(L"TextUnloadInfo");
  text_program_running_ = pm_.FindControl(L"TextProgameRunning");
  label_program_name_ = pm_.FindControl(L"LabelProgramName");
  label_progress_ = pm_.FindControl(L"LabelProgress");
  root_ = pm_.FindControl(L"VerticalLayoutUIRoot");

  if (label_program_name_) label_program_name_->SetText(ProgramNameText().c_str());
  if (text_program_running_) text_program_running_->SetText(ClientRunningText().c_str());
}

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id == TIMER_PROGRESS) {
    OnProgressTimer();
  } else if (id == TIMER_SHOW_DONE) {
    KillTimer(m_hWnd, TIMER_SHOW_DONE);
    show_done_timer_ = 0;
    OnUninstallFinished(0);
  } else if (id == TIMER_AUTO_CLOSE) {
    KillTimer(m_hWnd, TIMER_AUTO_CLOSE);
    auto_close_timer_ = 0;
    ShowWindow(false, false);
    PostQuitMessage(0);
  }
}

void CMainFrame::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  const DuiLib::CControlUI* sender = msg.pSender;
  if (sender == btn_close_ || sender == btn_cancel_one_ || sender == btn_cancel_four_) {
    HideAndQuit();
  } else if (sender == btn_uninstall_ || sender == btn_go_on_) {
    SetVisible(buttons_area_, false);
    SetVisible(uninstall_start_, false);
    SetVisible(uninstalling_panel_, true);
    StartUninstall();
  }
}

void CMainFrame::StartUninstall() {
  if (worker_running_) return;
  uninstall_mgr_.SetNotify(this);
  progress_timer_ = SetTimer(m_hWnd, TIMER_PROGRESS, 100, nullptr);
  show_done_timer_ = SetTimer(m_hWnd, TIMER_SHOW_DONE, 3000, nullptr);
  if (btn_close_) btn_close_->SetEnabled(false);
  worker_running_ = true;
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
  progress_timer_ = 0;
  show_done_timer_ = 0;
  worker_running_ = false;
  if (btn_close_) btn_close_->SetEnabled(true);
  SetVisible(uninstalling_panel_, false);
  SetVisible(uninstall_start_, true);
  SetVisible(buttons_area_, true);
}

void CMainFrame::OnProgressTimer() {
  if (progress_) progress_->SetValue(g_nProgress);
  if (g_nProgress <= 100) g_nProgress *= 2;
  if (g_nProgress < 98 && label_progress_) {
    wchar_t text[16] = {};
    _snwprintf(text, 15, L"%d%%", g_nProgress);
    label_progress_->SetText(text);
  }
}

void CMainFrame::OnUninstallFinished(int work_done) {
  if (GetCurrentThreadId() != ui_thread_id_) {
    PostMessage(WM_UNINSTALL_FINISHED, static_cast<WPARAM>(work_done));
    return;
  }
  ShowSuccessPage(work_done);
}

void CMainFrame::ShowSuccessPage(int work_done) {
  if (btn_close_) btn_close_->SetEnabled(true);
  if (progress_timer_) {
    KillTimer(m_hWnd, TIMER_PROGRESS);
    progress_timer_ = 0;
  }
  SetVisible(uninstall_start_, false);
  SetVisible(uninstalling_panel_, false);
  SetVisible(uninstall_succ_, true);
  if (root_) root_->NeedUpdate();
  if (work_done != 1) return;

  worker_running_ = false;
  if (quit_when_worker_ends_) {
    PostQuitMessage(0);
  } else {
    auto_close_timer_ = SetTimer(m_hWnd, TIMER_AUTO_CLOSE, 2000, nullptr);
  }
}

void CMainFrame::HideAndQuit() {
  ShowWindow(false, false);
  if (worker_running_) {
    quit_when_worker_ends_ = true;
  } else {
    PostQuitMessage(0);
  }
}

void CMainFrame::OnSystemClose() {
  // Refused on the uninstalling page, like the disabled close button.
  if (btn_close_ && !btn_close_->IsEnabled()) return;
  HideAndQuit();
}

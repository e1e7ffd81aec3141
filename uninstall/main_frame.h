// The uninstaller's window: a start page that asks (or warns that the client
// runs), an uninstalling page with a timed progress bar, and a success page.
#pragma once

#include <windows.h>

#include "UIlib.h"
#include "ui/skinned_window.h"
#include "uninstall_mgr.h"
#include "uninstall_notify.h"

// The progress counter: 1, 2, 4 ... doubled every tick until above 100.
extern int g_nProgress;

class CMainFrame : public lumora::SkinnedWindow,
                   public DuiLib::INotifyUI,
                   public DuiLib::IDialogBuilderCallback,
                   public IUnInstallNotify {
 public:
  CMainFrame() = default;

  LPCTSTR GetWindowClassName() const override { return L"UIKVUnInstallMainFrame"; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND) override { delete this; }

  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(LPCTSTR) override { return nullptr; }

  // From the worker (1) or the show-done timer (0); the worker's call is
  // carried over to the UI thread.
  void OnUninstallFinished(int work_done) override;

  CKVUnInstallMgr& UninstallManager() { return uninstall_mgr_; }

 private:
  enum TimerId : UINT_PTR { TIMER_PROGRESS = 3300, TIMER_SHOW_DONE = 4400, TIMER_AUTO_CLOSE = 5500 };

  LRESULT OnCreate();
  void LoadSkinZip();
  void BindControls();
  void OnTimer(UINT_PTR id);
  void StartUninstall();
  // When the worker could not be started.
  void BackToStartPage();
  void OnProgressTimer();
  void ShowSuccessPage(int work_done);
  // Close button, cancel buttons and system close: hide, and end the
  // program once no worker runs.
  void HideAndQuit();
  void OnSystemClose();

  CKVUnInstallMgr uninstall_mgr_;
  DuiLib::CPaintManagerUI pm_;

  DuiLib::CControlUI* btn_close_ = nullptr;
  DuiLib::CControlUI* btn_uninstall_ = nullptr;
  DuiLib::CControlUI* btn_cancel_one_ = nullptr;
  DuiLib::CControlUI* btn_go_on_ = nullptr;
  DuiLib::CControlUI* btn_cancel_four_ = nullptr;
  DuiLib::CControlUI* uninstall_start_ = nullptr;
  DuiLib::CControlUI* uninstalling_panel_ = nullptr;
  DuiLib::CControlUI* uninstall_succ_ = nullptr;
  DuiLib::CControlUI* buttons_area_ = nullptr;
  DuiLib::CProgressUI* progress_ = nullptr;
  DuiLib::CControlUI* text_unload_info_ = nullptr;
  DuiLib::CControlUI* text_program_running_ = nullptr;
  DuiLib::CControlUI* label_program_name_ = nullptr;
  DuiLib::CControlUI* label_progress_ = nullptr;
  DuiLib::CControlUI* root_ = nullptr;

  UINT_PTR progress_timer_ = 0;
  UINT_PTR show_done_timer_ = 0;
  UINT_PTR auto_close_timer_ = 0;

  DWORD ui_thread_id_ = GetCurrentThreadId();
  bool worker_running_ = false;
  bool quit_when_worker_ends_ = false;
};

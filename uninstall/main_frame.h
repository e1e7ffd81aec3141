// The uninstaller's window: a start page that asks (or warns that the client
// runs), an uninstalling page with a timed progress bar, and a success page.
#pragma once

#include <windows.h>

#include "UIlib.h"
#include "uninstall_mgr.h"
#include "uninstall_notify.h"

// The progress counter: 1, 2, 4 ... doubled every tick until above 100.
extern int g_nProgress;

class CMainFrame : public DuiLib::CWindowWnd,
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

  CKVUnInstallMgr& UninstallManager() { return m_uninstallMgr; }

 private:
  enum TimerId : UINT_PTR { TIMER_PROGRESS = 3300, TIMER_SHOW_DONE = 4400, TIMER_AUTO_CLOSE = 5500 };

  LRESULT OnCreate();
  void LoadSkinZip();
  void BindControls();
  LRESULT OnNcHitTest(LPARAM lParam);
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

  CKVUnInstallMgr m_uninstallMgr;
  DuiLib::CPaintManagerUI m_pm;

  DuiLib::CControlUI* m_pBtnClose = nullptr;
  DuiLib::CControlUI* m_pBtnUninstall = nullptr;
  DuiLib::CControlUI* m_pBtnCancelOne = nullptr;
  DuiLib::CControlUI* m_pBtnGoOn = nullptr;
  DuiLib::CControlUI* m_pBtnCancelFour = nullptr;
  DuiLib::CControlUI* m_pUninstallStart = nullptr;
  DuiLib::CControlUI* m_pUninstallingPanel = nullptr;
  DuiLib::CControlUI* m_pUninstallSucc = nullptr;
  DuiLib::CControlUI* m_pButtonsArea = nullptr;
  DuiLib::CProgressUI* m_pProgress = nullptr;
  DuiLib::CControlUI* m_pTextUnloadInfo = nullptr;
  DuiLib::CControlUI* m_pTextProgramRunning = nullptr;
  DuiLib::CControlUI* m_pLabelProgramName = nullptr;
  DuiLib::CControlUI* m_pLabelProgress = nullptr;
  DuiLib::CControlUI* m_pRoot = nullptr;

  UINT_PTR m_progressTimer = 0;
  UINT_PTR m_showDoneTimer = 0;
  UINT_PTR m_autoCloseTimer = 0;

  DWORD m_uiThreadId = GetCurrentThreadId();
  bool m_workerRunning = false;
  bool m_quitWhenWorkerEnds = false;
};

// The installer's window: start page with its notices, licence page, folder
// panel, progress, success and failure pages.
#pragma once

#include <string>

#include "UIlib.h"
#include "ui/skinned_window.h"
#include "install_mgr.h"
#include "install_notify.h"
#include "install_worker.h"

class CMainFrame : public lumora::SkinnedWindow,
                   public DuiLib::INotifyUI,
                   public DuiLib::IDialogBuilderCallback,
                   public IInstallNotify {
 public:
  // The installations it starts run on `worker`, which outlives the window.
  explicit CMainFrame(InstallWorker& worker);
  ~CMainFrame() override;

  LPCTSTR GetWindowClassName() const override { return L"UIKVInstallMainFrame"; }
  LPCTSTR GetSuperClassName() const override { return nullptr; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;

  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(LPCTSTR) override { return nullptr; }

  void OnInstallStart() override {}
  void OnInstallFinished(bool success) override;

  // Installed version text against the installer's own.
  static bool IsInstalledVersionNewer(const wchar_t* installed, const wchar_t* own);

  CKVInstallMgr& manager() { return manager_; }

 private:
  LRESULT OnCreate();
  void LoadSkinZip();
  void BindControls();
  void ShowDefaultFolder();
  void ShowNotices();
  LRESULT OnClose();
  void OnFinish(bool success);
  void OnStartClicked();
  void OnCustomInstallClicked();
  void OnProtocolClicked();
  // Grows or shrinks the window's height, keeping its place.
  void ResizeHeight(int delta, HWND insert_after);

  bool StartInstall();
  void ShowFailurePage(const wchar_t* text);
  void LaunchClient();

  // Checks and dialogs.
  bool ValidateInstallPath(const std::wstring& folder);
  void SelectInstallFolder();
  int ConfirmOverwrite();
  void LoadLicenseText();

  DuiLib::CPaintManagerUI pm_;
  CKVInstallMgr manager_;
  InstallWorker& worker_;

  DuiLib::CButtonUI* btn_close_ = nullptr;
  DuiLib::CButtonUI* btn_protocol_ = nullptr;
  DuiLib::CButtonUI* btn_select_path_ = nullptr;
  DuiLib::CEditUI* edit_path_ = nullptr;
  DuiLib::CControlUI* root_ = nullptr;
  DuiLib::CControlUI* caption_ = nullptr;
  DuiLib::CControlUI* init_page_ = nullptr;
  DuiLib::CControlUI* choose_path_ = nullptr;
  DuiLib::CControlUI* bottom_ = nullptr;
  DuiLib::CControlUI* progress_page_ = nullptr;
  DuiLib::CControlUI* success_page_ = nullptr;
  DuiLib::CControlUI* failed_page_ = nullptr;
  DuiLib::CControlUI* protocol_page_ = nullptr;
  DuiLib::CControlUI* running_notice_ = nullptr;
  DuiLib::CControlUI* newer_notice_ = nullptr;
  DuiLib::CControlUI* notice_buttons_ = nullptr;
  DuiLib::CControlUI* window_bg_ = nullptr;
  DuiLib::CButtonUI* btn_notice_continue_ = nullptr;
  DuiLib::CButtonUI* btn_notice_cancel_ = nullptr;
  DuiLib::CButtonUI* btn_start_ = nullptr;
  DuiLib::CButtonUI* btn_protocol_continue_ = nullptr;
  DuiLib::CButtonUI* btn_retry_ = nullptr;
  DuiLib::CRichEditUI* edit_protocol_ = nullptr;
  DuiLib::CProgressUI* progress_ = nullptr;
  DuiLib::COptionUI* opt_read_protocol_ = nullptr;
  DuiLib::COptionUI* opt_custom_install_ = nullptr;
  DuiLib::CLabelUI* label_program_name_ = nullptr;
  DuiLib::CLabelUI* label_running_ = nullptr;
  DuiLib::CLabelUI* label_higher_ = nullptr;
  DuiLib::CLabelUI* label_progress_ = nullptr;
  DuiLib::CTextUI* failed_info_ = nullptr;

  UINT_PTR launch_timer_ = 0;
  std::wstring remembered_folder_;
  bool folder_panel_open_ = false;
  // The install worker runs: the window must not close.
  bool installing_ = false;
};

// The one setup window of the process.
extern CMainFrame* g_pMainFrame;

// The install worker: runs the window's installation.
unsigned __stdcall InstallThreadProc(void* window);

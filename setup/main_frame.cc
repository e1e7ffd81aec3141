#include "setup/main_frame.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>

#include "build_constants.h"
#include "desktop_launch.h"
#include "install_names.h"
#include "install_progress.h"
#include "log.h"
#include "path_util.h"
#include "process_running.h"
#include "registry_util.h"
#include "resource_ids.h"
#include "setup_checks.h"
#include "special_folders.h"
#include "ui_language.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {

constexpr UINT_PTR TIMER_LAUNCH_CLIENT = 12345;
constexpr UINT kLaunchDelayMs = 2000;
// Carries the worker's finish to the UI thread; wParam: 1 success, 0 failure.
constexpr UINT WM_INSTALL_FINISHED = WM_USER + 1235;
// The folder panel's height.
constexpr int kFolderPanelHeight = 58;

std::wstring Format(const wchar_t* format, const wchar_t* name) {
  wchar_t text[256] = {};
  _snwprintf(text, 255, format, name);
  return text;
}

template <typename T>
T* FindAs(DuiLib::CPaintManagerUI& pm, const wchar_t* name) {
  return dynamic_cast<T*>(pm.FindControl(name));
}

void SetVisible(DuiLib::CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

void SetEnabled(DuiLib::CControlUI* control, bool enabled) {
  if (control) control->SetEnabled(enabled);
}

}  // namespace

CMainFrame::CMainFrame(InstallWorker& worker) : worker_(worker) { g_pMainFrame = this; }

CMainFrame::~CMainFrame() {
  if (g_pMainFrame == this) g_pMainFrame = nullptr;
}

void CMainFrame::OnFinalMessage(HWND) {
  SetInstallProgressWindow(nullptr);
  delete this;
}

bool CMainFrame::IsInstalledVersionNewer(const wchar_t* installed, const wchar_t* own) {
  return IsVersionNewer(installed, own);
}

LRESULT CMainFrame::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      return OnCreate();
    case WM_CLOSE:
      return OnClose();
    case WM_TIMER:
      if (launch_timer_ != 0 && wParam == launch_timer_) {
        ::KillTimer(m_hWnd, launch_timer_);
        launch_timer_ = 0;
        LaunchClient();
        ShowWindow(false);
        ::PostQuitMessage(0);
      }
      break;
    case WM_INSTALL_PROGRESS: {
      const int percent = static_cast<int>(wParam);
      if (progress_) progress_->SetValue(percent);
      wchar_t text[16] = {};
      _snwprintf(text, 15, L"%d%%", percent);
      if (label_progress_) label_progress_->SetText(text);
      break;
    }
    case WM_INSTALL_FINISHED:
      OnFinish(wParam != 0);
      return 0;
    default:
      break;
  }
  return HandleSkinMessage(pm_, msg, wParam, lParam);
}

LRESULT CMainFrame::OnCreate() {
  RemoveCaption();
  SetInstallProgressWindow(m_hWnd);

  pm_.Init(m_hWnd);
  LoadSkinZip();
  BuildSkin(pm_, this, this);

  BindControls();
  ShowDefaultFolder();
  ShowNotices();
  SetEnabled(btn_start_, false);
  return 0;
}

void CMainFrame::LoadSkinZip() {
  if (!SkinnedWindow::LoadSkinZip(DuiLib::CPaintManagerUI::GetResourceDll(), IDR_SETUP_SKIN_ZIP,
                                  L"SkinZip")) {
    LogW(3, L"setup skin resource missing");
  }
}

void CMainFrame::BindControls() {
  using namespace DuiLib;
  btn_close_ = FindAs<CButtonUI>(pm_, L"BtnUIClose");
  btn_protocol_ = FindAs<CButtonUI>(pm_, L"BtnProtocol");
  btn_select_path_ = FindAs<CButtonUI>(pm_, L"BtnUISelectPath");
  edit_path_ = FindAs<CEditUI>(pm_, L"EditUIPath");
  root_ = pm_.FindControl(L"VerticalLayoutUIRoot");
  caption_ = pm_.FindControl(L"HorizontalLayoutUICaption");
  init_page_ = pm_.FindControl(L"HLayInstallInitUI");
  choose_path_ = pm_.FindControl(L"HorizontalLayoutUIChoosePath");
  bottom_ = pm_.FindControl(L"HorizontalLayoutUIBottom");
  progress_page_ = pm_.FindControl(L"HorizontalLayoutUIProgress");
  success_page_ = pm_.FindControl(L"HLayInstallSucc");
  failed_page_ = pm_.FindControl(L"HLayInstallFailed");
  protocol_page_ = pm_.FindControl(L"HorizontalLayoutProtocol");
  running_notice_ = pm_.FindControl(L"HorizontalLayoutQENRunning");
  newer_notice_ = pm_.FindControl(L"HorizontalLayoutQENHigherVersion");
  notice_buttons_ = pm_.FindControl(L"HLQENInfoButtons");
  window_bg_ = pm_.FindControl(L"HLayWindowBG");
  btn_notice_continue_ = FindAs<CButtonUI>(pm_, L"BtnQENInfoContinue");
  btn_notice_cancel_ = FindAs<CButtonUI>(pm_, L"BtnQENInfoCancel");
  btn_start_ = FindAs<CButtonUI>(pm_, L"BtnStartInstall");
  btn_protocol_continue_ = FindAs<CButtonUI>(pm_, L"BtnReadProtocolContinue");
  btn_retry_ = FindAs<CButtonUI>(pm_, L"BtnFailedRetry");
  edit_protocol_ = FindAs<CRichEditUI>(pm_, L"EditProtocol");
  progress_ = FindAs<CProgressUI>(pm_, L"ProgressUIInstall");
  opt_read_protocol_ = FindAs<COptionUI>(pm_, L"OptReadProtocol");
  opt_custom_install_ = FindAs<COptionUI>(pm_, L"OptCustomInstall");
  label_program_name_ = FindAs<CLabelUI>(pm_, L"LabelProgramName");
  label_running_ = FindAs<CLabelUI>(pm_, L"LableQENRun1");
  label_higher_ = FindAs<CLabelUI>(pm_, L"LableQENHigher1");
  label_progress_ = FindAs<CLabelUI>(pm_, L"LabelProgress");
  failed_info_ = FindAs<CTextUI>(pm_, L"FailedInfo");

  const bool english = IsEnglishUi();
  if (label_program_name_) {
    label_program_name_->SetText(english ? Format(L"%s Installation", L"Lumora").c_str()
                                         : Format(L"%s安装程序", L"LumoraClass").c_str());
  }
  if (label_running_) {
    label_running_->SetText(english ? Format(L"%s program is already running", L"Lumora").c_str()
                                    : Format(L"检测到%s程序正在运行", L"Lumora").c_str());
  }
  if (label_higher_) {
    label_higher_->SetText(english
                               ? Format(L"Latest version of %s has been installed", L"Lumora").c_str()
                               : Format(L"已安装%s较高版本", L"Lumora").c_str());
  }
}

void CMainFrame::ShowDefaultFolder() {
  wchar_t registered[MAX_PATH] = {};
  RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, registered,
                sizeof(registered));
  std::wstring shown;
  if (registered[0]) {
    shown = registered;
    remembered_folder_ = registered;
  } else {
    wchar_t program_files[MAX_PATH] = {};
    ::SHGetSpecialFolderPathW(nullptr, program_files, kCsidlProgramFiles32, TRUE);
    shown = program_files;
    AppendBackslash(shown);
    shown += kProductFolder;
  }
  if (edit_path_) edit_path_->SetText(shown.c_str());
}

void CMainFrame::ShowNotices() {
  wchar_t installed[MAX_PATH] = {};
  RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion", installed,
                sizeof(installed));
  DuiLib::CControlUI* notice = nullptr;
  if (IsInstalledVersionNewer(installed, g_strVersion.c_str())) {
    notice = newer_notice_;
  } else if (IsProcessRunning(kClientExe) || IsProcessRunning(kLauncherExe)) {
    notice = running_notice_;
  } else {
    return;
  }
  SetVisible(bottom_, false);
  SetVisible(btn_start_, false);
  SetVisible(notice, true);
  SetVisible(notice_buttons_, true);
}

// A system close (Alt+F4, the system menu) is refused while the worker runs:
// the worker uses this window's install manager. Otherwise it ends the
// program like the close button, without destroying the window.
LRESULT CMainFrame::OnClose() {
  if (installing_) {
    LogW(3, L"close refused while installing");
    return 0;
  }
  ShowWindow(false);
  ::PostQuitMessage(0);
  return 0;
}

void CMainFrame::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  const std::wstring name = msg.pSender->GetName().str();
  if (name == L"BtnUIClose" || name == L"BtnQENInfoCancel") {
    ShowWindow(false);
    ::PostQuitMessage(0);
  } else if (name == L"OptReadProtocol") {
    // The click arrives before the option toggles.
    SetEnabled(btn_start_, opt_read_protocol_ && !opt_read_protocol_->IsSelected());
  } else if (name == L"OptCustomInstall") {
    OnCustomInstallClicked();
  } else if (name == L"BtnUISelectPath") {
    SelectInstallFolder();
  } else if (name == L"BtnFailedRetry") {
    SetVisible(failed_page_, false);
    SetVisible(btn_start_, true);
    SetVisible(init_page_, true);
    SetVisible(bottom_, true);
    if (opt_custom_install_) opt_custom_install_->Selected(false, true);
  } else if (name == L"BtnProtocol") {
    OnProtocolClicked();
  } else if (name == L"BtnQENInfoContinue") {
    SetVisible(bottom_, true);
    SetVisible(btn_start_, true);
    SetVisible(running_notice_, false);
    SetVisible(notice_buttons_, false);
    SetVisible(newer_notice_, false);
    manager_.KillClientProcesses();
  } else if (name == L"BtnStartInstall") {
    OnStartClicked();
  } else if (name == L"BtnReadProtocolContinue") {
    SetVisible(init_page_, true);
    SetVisible(bottom_, true);
    SetVisible(edit_protocol_, false);
    SetVisible(btn_close_, true);
    if (opt_read_protocol_) opt_read_protocol_->Selected(true, true);
    SetVisible(protocol_page_, false);
    SetEnabled(btn_start_, true);
  }
}

void CMainFrame::ResizeHeight(int delta, HWND insert_after) {
  RECT rc;
  ::GetWindowRect(m_hWnd, &rc);
  ::SetWindowPos(m_hWnd, insert_after, 0, 0, rc.right - rc.left, rc.bottom - rc.top + delta,
                 SWP_NOMOVE | SWP_NOACTIVATE);
}

void CMainFrame::OnCustomInstallClicked() {
  if (!opt_custom_install_) return;
  if (!opt_custom_install_->IsSelected()) {
    ResizeHeight(kFolderPanelHeight, HWND_TOP);
    folder_panel_open_ = true;
    SetVisible(choose_path_, true);
    if (window_bg_) window_bg_->SetBkImage(L"bg_install_big.png");
  } else {
    SetVisible(choose_path_, false);
    // The licence page may have closed the panel and shrunk the window already.
    if (folder_panel_open_) ResizeHeight(-kFolderPanelHeight, HWND_TOP);
    folder_panel_open_ = false;
    if (window_bg_) window_bg_->SetBkImage(L"bg_install.png");
  }
}

void CMainFrame::OnProtocolClicked() {
  if (folder_panel_open_) {
    ResizeHeight(-kFolderPanelHeight, HWND_TOP);
    folder_panel_open_ = false;
  }
  SetVisible(init_page_, false);
  SetVisible(choose_path_, false);
  SetVisible(bottom_, false);
  SetVisible(protocol_page_, true);
  LoadLicenseText();
  SetVisible(btn_close_, false);
  SetVisible(edit_protocol_, true);
}

void CMainFrame::OnStartClicked() {
  SetVisible(protocol_page_, false);
  if (IsOsTooOld()) {
    ShowFailurePage(IsEnglishUi() ? L"OS version is too low,program support Windows7 or above!"
                                  : L"检测到操作系统版本过低，只有Windows7及以上版本才能安装!");
    SetVisible(btn_retry_, false);
    return;
  }
  if (!StartInstall()) return;
  SetVisible(init_page_, true);
  SetVisible(btn_start_, false);
  SetVisible(bottom_, false);
  if (choose_path_ && choose_path_->IsVisible()) {
    SetVisible(choose_path_, false);
    ResizeHeight(-kFolderPanelHeight, HWND_TOPMOST);
    folder_panel_open_ = false;
  }
  SetVisible(progress_page_, true);
}

bool CMainFrame::StartInstall() {
  // Trimmed once: the same text is checked and installed to.
  const std::wstring text = TrimText(edit_path_ ? edit_path_->GetText().str() : std::wstring());
  if (remembered_folder_.empty()) {
    wchar_t program_files[MAX_PATH] = {};
    ::SHGetSpecialFolderPathW(nullptr, program_files, kCsidlProgramFiles32, TRUE);
    remembered_folder_ = program_files;
    AppendBackslash(remembered_folder_);
  }
  if (text != remembered_folder_) {
    remembered_folder_ = text;
    AppendBackslash(remembered_folder_);
  }
  LogW(3, L"Begin install thread installpath=%s", remembered_folder_.c_str());
  if (!ValidateInstallPath(text)) return false;

  manager_.SetNotify(this);
  manager_.SetInstallPath(remembered_folder_);
  SetEnabled(btn_close_, false);
  installing_ = true;
  if (!worker_.Start(InstallThreadProc, this)) {
    installing_ = false;
    LogW(3, L"install thread not started");
    ShowFailurePage(IsEnglishUi() ? L"The installation fails, please try to change the "
                                    L"installation path reinstall!"
                                  : L"安装失败，请更换其他磁盘目录(如D:)安装!");
    return false;
  }
  return true;
}

void CMainFrame::OnInstallFinished(bool success) {
  ::PostMessageW(m_hWnd, WM_INSTALL_FINISHED, success ? 1 : 0, 0);
}

void CMainFrame::OnFinish(bool success) {
  installing_ = false;
  if (!success) {
    ShowFailurePage(IsEnglishUi() ? L"The installation fails, please try to change the "
                                    L"installation path reinstall!"
                                  : L"安装失败，请更换其他磁盘目录(如D:)安装!");
    return;
  }
  SetVisible(init_page_, false);
  SetVisible(progress_page_, false);
  SetVisible(success_page_, true);
  if (root_) root_->NeedUpdate();
  SetEnabled(btn_close_, true);
  if (launch_timer_ == 0) launch_timer_ = ::SetTimer(m_hWnd, TIMER_LAUNCH_CLIENT, kLaunchDelayMs, nullptr);
}

void CMainFrame::ShowFailurePage(const wchar_t* text) {
  SetVisible(bottom_, false);
  if (failed_info_) failed_info_->SetText(text);
  SetVisible(failed_page_, true);
  SetVisible(init_page_, false);
  SetVisible(progress_page_, false);
  SetEnabled(btn_close_, true);
}

void CMainFrame::LaunchClient() {
  const std::wstring launcher = manager_.GetInstallPath() + kLauncherExe;
  if (!::PathFileExistsW(launcher.c_str())) {
    LogW(3, L"launcher missing: %s", launcher.c_str());
    return;
  }
  LaunchAsDesktopUser(launcher);
}

unsigned __stdcall InstallThreadProc(void* window) {
  if (window) static_cast<CMainFrame*>(window)->manager().Install();
  return 0;
}

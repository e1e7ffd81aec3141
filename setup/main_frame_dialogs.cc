// The setup window's checks and dialogs: folder validation, the folder
// dialog with its overwrite question, and the licence text.
#include <shlobj.h>
#include <shlwapi.h>

#include <string>

#include "log.h"
#include "resource_file.h"
#include "setup/main_frame.h"
#include "setup_checks.h"
#include "ui_language.h"

namespace {

// The folder last chosen in the dialog; preselected when it opens again.
wchar_t g_selected_folder[MAX_PATH] = {};

int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM, LPARAM) {
  if (msg == BFFM_INITIALIZED && g_selected_folder[0]) {
    ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(g_selected_folder));
  }
  return 0;
}

std::wstring ResourceLicenceText(bool english) {
  DWORD size = 0;
  const void* data = LoadResourceData(DuiLib::CPaintManagerUI::GetInstance(),
                                      english ? 134 : 135, english ? L"License_en" : L"License",
                                      &size);
  if (!data || size == 0) return std::wstring();
  if (english) {
    const std::string bytes(static_cast<const char*>(data), size);
    return Utf8ToString(bytes.c_str());
  }
  return std::wstring(static_cast<const wchar_t*>(data), size / 2);
}

std::wstring OverrideFilePath(bool english) {
  wchar_t path[MAX_PATH] = {};
  if (!::GetModuleFileNameW(nullptr, path, MAX_PATH)) return std::wstring();
  if (!::PathAppendW(path, english ? L"..\\license_en.txt" : L"..\\license.txt"))
    return std::wstring();
  return path;
}

}  // namespace

bool CMainFrame::ValidateInstallPath(const std::wstring& folder) {
  const PathProblem problem = CheckInstallPath(folder);
  if (problem == PathProblem::kNone) return true;
  const BoxText box = PathProblemText(problem, IsEnglishUi());
  LogW(3, L"install folder refused: %s", box.text);
  ::MessageBoxW(m_hWnd, box.text, box.caption, MB_OK);
  return false;
}

void CMainFrame::SelectInstallFolder() {
  const bool english = IsEnglishUi();
  for (;;) {
    BROWSEINFOW info = {};
    info.hwndOwner = m_hWnd;
    info.pidlRoot = nullptr;
    info.pszDisplayName = g_selected_folder;
    info.lpszTitle = english ? L"folder choose：" : L"请选择安装目录：";
    info.ulFlags = BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    PIDLIST_ABSOLUTE item = ::SHBrowseForFolderW(&info);
    if (!item) return;
    wchar_t path[MAX_PATH] = {};
    const BOOL has_path = ::SHGetPathFromIDListW(item, path);
    ::CoTaskMemFree(item);
    if (!has_path) return;

    wcscpy_s(g_selected_folder, path);
    if (edit_path_) edit_path_->SetText(path);
    remembered_folder_ = path;
    if (IsFolderEmpty((remembered_folder_ + L"\\*.*").c_str())) return;
    const size_t at = remembered_folder_.find(L"Lumora");
    if (at == std::wstring::npos || at == 0) return;
    if (ConfirmOverwrite() == IDYES) return;
  }
}

int CMainFrame::ConfirmOverwrite() {
  wchar_t text[512] = {};
  if (IsEnglishUi()) {
    _snwprintf(text, 511,
               L"A %s folder already exists. Continuing to install will overwrite the contents "
               L"of the folder. Are you sure you want to continue?",
               L"Lumora");
    return ::MessageBoxW(nullptr, text, L"Notice", MB_YESNO);
  }
  _snwprintf(text, 511, L"当前已存在%s文件夹，安装将覆盖该文件夹的内容，确定继续安装吗？", L"Lumora");
  return ::MessageBoxW(nullptr, text, L"提示", MB_YESNO);
}

void CMainFrame::LoadLicenseText() {
  const bool english = IsEnglishUi();
  std::wstring text = ResourceLicenceText(english);

  // A licence file beside the installer replaces the embedded text.
  const std::wstring override_path = OverrideFilePath(english);
  if (!override_path.empty() && ::PathFileExistsW(override_path.c_str())) {
    if (english) {
      std::string bytes;
      if (ReadUtf8TextFile(override_path.c_str(), &bytes)) text = Utf8ToString(bytes.c_str());
    } else {
      std::wstring wide;
      if (ReadUtf16TextFile(override_path.c_str(), &wide)) {
        if (!wide.empty() && wide[0] == 0xFEFF) wide.erase(0, 1);
        text = wide;
      }
    }
  }
  if (!edit_protocol_) return;
  edit_protocol_->SetText(text.c_str());
  edit_protocol_->SetReadOnly(true);
  edit_protocol_->SetEnabled(false);
}
